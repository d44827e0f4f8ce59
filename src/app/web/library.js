// JavaScript helpers of emscripten's own library that SDL's browser audio calls. SDL is
// built from source here, not as emscripten's port, so nothing else pulls them in.
mergeInto(LibraryManager.library, {
  town_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  town_sdl_helpers: function () {},
});
