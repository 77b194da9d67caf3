// tablepacker SOURCE_FOLDER OUT_FOLDER: packs the table sources into the game's table bundles.
#include <cstdio>

#include "data/bundles/TableBundlePacker.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tablepacker SOURCE_FOLDER OUT_FOLDER\n");
        return 2;
    }
    if (!TableBundlePacker::Pack(argv[1], TableBundlePacker::DefaultLayout(), argv[2])) {
        std::fprintf(stderr, "tablepacker: packing failed\n");
        return 1;
    }
    return 0;
}
