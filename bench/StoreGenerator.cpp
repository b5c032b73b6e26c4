/*
 * Builds folders of test records from one random engine and packs each record into its own
 * archive. The generator draws a record's lines, text and sometimes a picture, writes them as
 * files in a temporary folder and adds those files to an archive in the target folder. Since the
 * draws share one engine, adding, dropping or reordering one changes what follows it for the same
 * seed. The program folder for the command benchmarks is built on top: generated records first,
 * then empty archives, and it is reused while its file count matches.
 */
#include "StoreGenerator.h"

#include "picture/Picture.h"
#include "record/ArchiveWriter.h"
#include "record/RecordFormat.h"
#include "record/SafeFile.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <random>

namespace {

const char* const Words[] = {"žluťoučký", "kůň",     "úpěl",    "ďábelské", "ódy",    "Praha",
                             "Brno",      "smlouva", "číslo",   "řeka",     "město",  "poznámka",
                             "účet",      "zápis",   "stůl",    "okno",     "Jan",    "Marie",
                             "Dvořák",    "Čapek",   "schůzka", "telefon",  "adresa", "den"};
const char* const Subjects[] = {"Jméno",   "Příjmení", "Ulice",   "Město",    "PSČ",
                                "Telefon", "E-mail",   "Narozen", "Poznámka", "Kategorie",
                                "Stav",    "Číslo",    "Datum",   "Cena"};

// Whole words are appended until the length is reached, so the result can overshoot and ends in a
// separator. Length counts QString's UTF-16 units: with a minimum of 12, "smlouva " (8) and "Praha
// " (6) stop at 14.
QString words(std::mt19937& random, int minimumBytes)
{
    QString text;
    std::uniform_int_distribution<int> pick(0, int(std::size(Words)) - 1);
    std::uniform_int_distribution<int> lineEnd(0, 11);
    while (text.size() < minimumBytes) {
        text += QString::fromUtf8(Words[pick(random)]);
        text += lineEnd(random) == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
    }
    return text;
}

// Centres fall within 0 to 510 and radii within 10 to 137, so ellipses may cross the image's edge
// and are clipped there.
QImage picture(std::mt19937& random)
{
    QImage image(640, 480, QImage::Format_RGB32);
    std::uniform_int_distribution<int> colour(0, 255);
    image.fill(QColor(colour(random), colour(random), colour(random)));
    QPainter painter(&image);
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(QColor(colour(random), colour(random), colour(random)));
        painter.drawEllipse(QPoint(colour(random) * 2, colour(random) * 2), colour(random) / 2 + 10,
                            colour(random) / 2 + 10);
    }
    return image;
}

} // namespace

// The stems repeat every six records and the number keeps names distinct: 7 gives "karta 00007".
QString generatedName(int index)
{
    static const char* const Stems[] = {"Záznam", "karta", "Osoba", "Smlouva č.", "účet", "Dvořák"};
    return QStringLiteral("%1 %2")
        .arg(QString::fromUtf8(Stems[index % 6]))
        .arg(index, 5, 10, QChar(u'0'));
}

int generateStore(const QString& filesDir, const StoreOptions& options)
{
    QDir().mkpath(filesDir);
    QTemporaryDir work;
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<int> textSize(1024, 8192);
    std::uniform_int_distribution<int> lineCount(16, 24);
    std::uniform_int_distribution<int> subject(0, int(std::size(Subjects)) - 1);
    const QString dir = QDir(filesDir).absolutePath() + u'/';
    for (int i = 0; i < options.count; ++i) {
        const QString name = generatedName(i);
        // Testing for zero first avoids a modulo by zero. With 7, records 0, 7 and 14 are UTF-8.
        const TextEncoding encoding = options.utf8Every > 0 && i % options.utf8Every == 0
                                          ? TextEncoding::Utf8
                                          : TextEncoding::Ansi;
        QStringList lines;
        const int n = lineCount(random);
        // simplified() turns any line break between the words into a space, so each value stays on
        // one table line.
        for (int l = 0; l < n; ++l)
            lines << QString::fromUtf8(Subjects[subject(random)]) + u'=' +
                         words(random, 12).simplified();
        const QString table = work.filePath(RecordNames::tableMember(name));
        const QString text = work.filePath(RecordNames::textMember(name));
        const QString bmp = work.filePath(RecordNames::pictureMember(name));
        writeWholeFile(table, encodeText(joinTableLines(lines), encoding));
        writeWholeFile(text, encodeText(words(random, textSize(random)), encoding));
        ArchiveWriter writer;
        writer.AddMemberFromFile(table, RecordNames::tableMember(name));
        writer.AddMemberFromFile(text, RecordNames::textMember(name));
        // Record 0 has a picture whenever pictures are on, which a store of one record relies on.
        if (options.pictureEvery > 0 && i % options.pictureEvery == 0) {
            picture(random).save(bmp, "BMP");
            writer.AddMemberFromFile(bmp, RecordNames::pictureMember(name));
        }
        writer.SetPackingLevel(2);
        writer.WriteArchiveFile(RecordNames::archivePath(dir, name));
        QFile::remove(bmp);
    }
    return options.count;
}

// Only the number of files is compared, so after a change to the generator an existing folder is
// still returned until it is deleted.
QString commandsProgramFolder(const QString& cache, int count)
{
    const QString folder = QStringLiteral("%1/commands-%2").arg(cache).arg(count);
    const QString files = folder + QStringLiteral("/FILES");
    if (QDir(files).entryList(QDir::Files).size() == count)
        return folder;
    // Leftovers under other names would keep the count from matching on later calls.
    QDir(folder).removeRecursively();
    StoreOptions options;
    options.count = qMin(count, 1000);
    options.pictureEvery = 0;
    generateStore(files, options);
    // A zip end record with no entries: 4 signature bytes and 18 zeros, 22 bytes in all.
    const QByteArray empty("PK\x05\x06" + QByteArray(18, '\0'));
    // Numbering continues after the generated records: 100,000 gives 1,000 full and 99,000 empty
    // ones.
    for (int i = options.count; i < count; ++i)
        writeWholeFile(files + u'/' + generatedName(i) + QStringLiteral(".vmz"), empty);
    return folder;
}
