// The program `town`: see app/App.h.
#include "app/App.h"

int main(int argc, char** argv) {
    return town::App::Main(argc, argv);
}
