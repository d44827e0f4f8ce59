# The browser build's own pieces: header-only libraries from the dependency folder, the
# compile and link flags of emscripten, and the program's page and packed design data.

set(TOWN_WEB_DEPS "" CACHE PATH "Folder of the libraries built for the browser")
if(NOT TOWN_WEB_DEPS)
    message(FATAL_ERROR "TOWN_WEB_DEPS is not set: build the browser version with scripts/web.sh")
endif()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${TOWN_WEB_DEPS}/include)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${TOWN_WEB_DEPS}/include)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${TOWN_WEB_DEPS}/lib/libsqlite3.a
                      INTERFACE_INCLUDE_DIRECTORIES ${TOWN_WEB_DEPS}/include)
set(TOWN_HTTP_LIBS "")
# SDL2_image reads PNG and JPEG with its built-in stb_image here, yet its package file still
# asks for the system's libpng and libjpeg: stand-ins satisfy it.
add_library(PNG::PNG INTERFACE IMPORTED)
add_library(JPEG::JPEG INTERFACE IMPORTED)

# The game throws and catches (a missing reference is caught at each callback boundary).
add_compile_options(-fexceptions)
# Its libc++ has coroutines only under std::experimental (see platform/Coroutine.h); the
# compiler's note that this goes away in a later release is not ours to act on.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A routine that finishes hands over straight to the one awaiting it (symmetric transfer):
# WebAssembly does that with tail calls (Chrome 112, Firefox 121, Safari 18.2 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
add_link_options(-fexceptions)

set(TOWN_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

function(town_web_program target)
    set(page ${CMAKE_SOURCE_DIR}/src/app/web)
    target_link_options(${target} PRIVATE
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
        -sFORCE_FILESYSTEM=1 -lidbfs.js -sFETCH=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
        -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sEXPORTED_RUNTIME_METHODS=FS,ccall
        "SHELL:--js-library ${page}/library.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=town_sdl_helpers
        "SHELL:--pre-js ${page}/pre.js"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
        "SHELL:--preload-file ${TOWN_WEB_FONT}@/fonts/DejaVuSans.ttf")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/pre.js ${page}/library.js)
    # The page and its icon beside the program, copied again whenever either changes (also
    # when the program itself is up to date).
    set(out ${CMAKE_CURRENT_BINARY_DIR})
    add_custom_command(OUTPUT ${out}/index.html ${out}/town.svg
        COMMAND ${CMAKE_COMMAND} -E copy ${page}/index.html ${CMAKE_SOURCE_DIR}/desktop/town.svg
                ${out}
        DEPENDS ${page}/index.html ${CMAKE_SOURCE_DIR}/desktop/town.svg)
    add_custom_target(${target}_page DEPENDS ${out}/index.html ${out}/town.svg)
    add_dependencies(${target} ${target}_page)
endfunction()

# The libraries' package files name only their -static targets where no shared one was built.
function(town_web_static_aliases)
    foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
        if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
            add_library(${lib}::${lib} INTERFACE IMPORTED)
            target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
        endif()
    endforeach()
endfunction()
