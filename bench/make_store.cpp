// Writes a generated record store: make_store FOLDER [COUNT] [SEED] [PICTURE_EVERY]
#include "StoreGenerator.h"

#include <QGuiApplication>
#include <cstdio>

// Sets StoreOptions from the arguments that are present, so that one left out keeps its default,
// and prints the count that generateStore returns.
int main(int argc, char* argv[])
{
    // Set whatever the environment says, and before the application is built, so that no display
    // is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_store FOLDER [COUNT] [SEED] [PICTURE_EVERY]\n");
        return 2;
    }
    StoreOptions options;
    if (argc > 2)
        options.count = std::atoi(argv[2]);
    if (argc > 3)
        options.seed = unsigned(std::atoi(argv[3]));
    if (argc > 4)
        options.pictureEvery = std::atoi(argv[4]);
    const int written = generateStore(QString::fromLocal8Bit(argv[1]), options);
    std::printf("%d records written to %s\n", written, argv[1]);
    return 0;
}
