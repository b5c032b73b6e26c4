#pragma once

#include <QString>

// Fills a record folder with generated records: tables of about 20 lines, texts of 1–8 KB with
// Czech letters (most in Windows-1250, some in UTF-8 with its mark), about one record in ten with
// a 640 × 480 picture. The same seed gives the same store.
struct StoreOptions {
    int count = 1000;
    unsigned seed = 1;
    int pictureEvery = 10; // every n-th record has a picture; 0 for none
    int utf8Every = 7;     // every n-th record is written in UTF-8
};

// Returns the number of records written into filesDir (created when missing).
int generateStore(const QString& filesDir, const StoreOptions& options);

// The name of generated record i.
QString generatedName(int index);

// A program folder below cache with count records: the first thousand generated (tables and
// texts), the rest empty records as "Nový záznam" writes them. Made once and kept.
QString commandsProgramFolder(const QString& cache, int count);
