// The program `town`: see app/App.h.
#include <cstdio>
#include <exception>

#include "app/App.h"

int main(int argc, char** argv) {
    // Every reader reports its faults as results; this is the last catch for anything that
    // still escapes, so that it ends with a message and status 1 instead of an abort.
    try {
        return town::App::Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "town: stopped by an unexpected error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "town: stopped by an unexpected error\n");
    }
    return 1;
}
