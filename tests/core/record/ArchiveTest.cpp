/*
 * Tests how ZIP archives are written, read and refused, inside a temporary folder that each test
 * has to itself. Archives come from ArchiveWriter, Python's zipfile, the zip program or stored
 * fixtures. What ArchiveWriter writes is checked by unzip and Python, and what the others write is
 * checked through ArchiveReader, so neither class is judged only by the other. For damaged
 * archives, bytes are patched in place at offsets taken from the ZIP headers, and the reader has
 * to answer with a VelmoraError. The programs unzip, zip and python3 must be installed for the
 * tests to pass.
 */
#include "base/Error.h"
#include "record/ArchiveReader.h"
#include "record/ArchiveWriter.h"
#include "record/SafeFile.h"
#include "support/ZipFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>

namespace {

class ArchiveTest : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Hands back the full path, so a call can stand directly as the argument that names the file
    // to pack.
    QString file(const QString& name, const QByteArray& content) const
    {
        writeWholeFile(path(name), content);
        return path(name);
    }
    // Opens the archive with a reader of its own and returns only the names at the top of the
    // folder: for a member sub/dir/extra.doc the list holds "sub". Deeper files have to be checked
    // by their paths.
    QStringList extractAll(const QString& archive, const QString& into) const
    {
        QDir().mkpath(into);
        ArchiveReader reader;
        reader.OpenArchive(archive);
        reader.ExtractAllTo(into);
        QStringList found;
        QDir d(into);
        for (const QFileInfo& info :
             d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            found << info.fileName();
        return found;
    }
    // Files named .velmora-* that a write left beside the archive. QDir::Hidden is needed because
    // names that begin with a dot are otherwise not listed.
    QStringList hiddenLeftovers() const
    {
        return QDir(dir.path())
            .entryList({QStringLiteral(".velmora-*")}, QDir::Files | QDir::Hidden);
    }

    // Must stay declared before dir, whose initializer asks it for the path; members are
    // initialized in the order of their declaration. The folder is deleted together with the
    // fixture.
    QTemporaryDir tmp;
    QDir dir{tmp.path()};
};

// Where a member's entry in the central directory and its stored data lie.
struct MemberPlace {
    // Offsets count from the archive's first byte; -1 means that no member of that name was found.
    qsizetype central = -1;
    qsizetype data = -1;
    // The size as packed, not the size of the content once unpacked.
    qsizetype size = 0;
};

// Walks the central directory by its entry signature and compares the raw bytes of each name, so
// the name must be given in the encoding the archive stores.
MemberPlace placeOf(const QByteArray& archive, const QByteArray& name)
{
    // ZIP numbers are little-endian. The uchar casts keep bytes from 0x80 up from being
    // sign-extended into the higher bits.
    const auto u16 = [&](qsizetype at) {
        return qsizetype(uchar(archive[at])) | qsizetype(uchar(archive[at + 1])) << 8;
    };
    const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    for (qsizetype at = archive.indexOf("PK\x01\x02"); at >= 0;
         at = archive.indexOf("PK\x01\x02", at + 4)) {
        // An entry has 46 fixed bytes before its name, whose length stands at offset 28. A
        // signature that turns up by chance inside packed data is passed over here, as the name
        // does not follow it.
        if (archive.mid(at + 46, u16(at + 28)) != name)
            continue;
        const qsizetype local = u32(at + 42);
        // The data begins after the local header's 30 fixed bytes, its name and its extra field.
        // Both lengths are read from the local header, since its extra field may differ in length
        // from the central one. With the header at 0, a name of 5 bytes and no extra field, the
        // data starts at 35.
        return {at, local + 30 + u16(local + 26) + u16(local + 28), u32(at + 20)};
    }
    return {};
}

TEST_F(ArchiveTest, WrittenArchiveIsReadByIndependentReaders)
{
    const QByteArray table = cp1250(QStringLiteral("Jméno=Jan\r\n"));
    const QByteArray text = QByteArray(5000, 'x') + cp1250(QStringLiteral("žluťoučký kůň"));
    ArchiveWriter writer;
    writer.AddMemberFromFile(file("a.tbl", table), QStringLiteral("Žába.tbl"));
    writer.AddMemberFromFile(file("a.txt", text), QStringLiteral("Žába.txt"));
    writer.AddMemberFromFile(path("missing.bmp"), QStringLiteral("Žába1.bmp")); // skipped silently
    writer.SetPackingLevel(2);
    writer.WriteArchiveFile(path("Žába.vmz"));

    // unzip -t unpacks each member in memory and compares its CRC; it exits with 0 only when it
    // finds no error.
    EXPECT_EQ(runProcess("unzip", {"-t", path("Žába.vmz")}), 0);
    const Members members = readZipWithPython(path("Žába.vmz"));
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members[0].first, QStringLiteral("Žába.tbl"));
    EXPECT_EQ(members[0].second, table);
    EXPECT_EQ(members[1].first, QStringLiteral("Žába.txt"));
    EXPECT_EQ(members[1].second, text);
    EXPECT_LT(QFileInfo(path("Žába.vmz")).size(), text.size()); // deflated
    EXPECT_TRUE(hiddenLeftovers().isEmpty());
}

TEST_F(ArchiveTest, NothingQueuedWritesAnArchiveWithoutMembers)
{
    file("new.vmz", "old content that must go");
    ArchiveWriter writer;
    writer.SetPackingLevel(3);
    writer.WriteArchiveFile(path("new.vmz"));

    // 22 bytes are the end-of-central-directory record alone, without a comment; one byte more
    // would mean that some of the old content survived.
    EXPECT_EQ(QFileInfo(path("new.vmz")).size(), 22);
    EXPECT_TRUE(readZipWithPython(path("new.vmz")).isEmpty());
    ArchiveReader reader;
    reader.OpenArchive(path("new.vmz"));
    EXPECT_EQ(reader.MemberCount(), 0);
}

TEST_F(ArchiveTest, FailedWriteLeavesTheOldArchiveWhole)
{
    writeZipWithPython(path("r.vmz"), {{"r.tbl", "a=1\r\n"}});
    const QByteArray before = readWholeFile(path("r.vmz"));
    ArchiveWriter writer;
    writer.AddMemberFromFile(file("r.tbl", "b=2\r\n"), QStringLiteral("r.tbl"));
    // The file exists when it is queued, so this is not the silent skip of a file missing from the
    // start: a queued file that is gone by the time of writing makes the whole write fail.
    QFile::remove(path("r.tbl")); // vanishes before the archive is written
    EXPECT_THROW(writer.WriteArchiveFile(path("r.vmz")), VelmoraError);
    EXPECT_EQ(readWholeFile(path("r.vmz")), before);
    EXPECT_TRUE(hiddenLeftovers().isEmpty());
}

TEST_F(ArchiveTest, ReadsArchivesOfPythonZipfile)
{
    // A small archive is read whole and opened from memory, a larger one from its file.
    QRandomGenerator random(7);
    // Random bytes do not deflate, so this one member carries the archive past MaxReadWhole
    // whether it is stored or deflated. The fixed seed gives the same numbers in each run.
    QByteArray noise(ArchiveReader::MaxReadWhole, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    for (bool large : {false, true}) {
        for (bool deflate : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(large ? "large" : "small", deflate ? "deflated" : "stored")
                             .toStdString());
            const Members members{{"Čtvrtek.tbl", "a=1\r\n"},
                                  {"Čtvrtek.txt", QByteArray(3000, 'q')},
                                  {"sub/dir/extra.doc", large ? noise : "document"},
                                  {"folder/", ""}};
            writeZipWithPython(path("p.vmz"), members, deflate);
            // Guards the premise of the loop: without it, a changed limit could leave both rounds
            // on the same way of opening.
            ASSERT_EQ(QFileInfo(path("p.vmz")).size() > ArchiveReader::MaxReadWhole, large);
            ArchiveReader reader;
            reader.OpenArchive(path("p.vmz"));
            ASSERT_EQ(reader.MemberCount(), 4);
            EXPECT_EQ(reader.MemberPath(0), QStringLiteral("Čtvrtek.tbl"));
            EXPECT_EQ(reader.ExtractMember(1), QByteArray(3000, 'q'));
            reader.CloseArchive();

            const QString out = path(QStringLiteral("out-%1-%2").arg(large).arg(deflate));
            QStringList found = extractAll(path("p.vmz"), out);
            // sort() compares code units, which puts "sub" (s is 0x73) before "Č" (0x10C). The
            // member "folder/" counts among the four above, yet no folder of that name is expected
            // here.
            found.sort();
            EXPECT_EQ(found, (QStringList{"sub", "Čtvrtek.tbl", "Čtvrtek.txt"}));
            EXPECT_EQ(readWholeFile(out + "/sub/dir/extra.doc"), members[2].second);
        }
    }
}

// Every method that 7-Zip and Python write gives the members back whole, whether read at once,
// in part or into a folder.
TEST_F(ArchiveTest, ReadsEveryMethodOf7ZipAndPython)
{
    // The last entry of PackedRecords supplies the expected content for all the others. It
    // therefore has to be an archive that Python can read, and every fixture must hold the same
    // three members in the same order.
    const Members expected = readZipWithPython(fixturePath(std::end(PackedRecords)[-1].fixture));
    ASSERT_EQ(expected.size(), 3);
    for (const PackedRecord& packed : PackedRecords) {
        SCOPED_TRACE(packed.packedWith);
        ArchiveReader reader;
        reader.OpenArchive(fixturePath(packed.fixture));
        ASSERT_EQ(reader.MemberCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(reader.MemberPath(i), expected[i].first);
            EXPECT_EQ(reader.ExtractMember(i), expected[i].second);
        }
        QByteArray start;
        reader.ReadMember(2, ArchiveReader::MaxMemberSize, [&](QByteArrayView chunk) {
            start += chunk;
            return false; // the rest is read for its CRC all the same
        });
        EXPECT_TRUE(expected[2].second.startsWith(start));
        reader.CloseArchive();
        // The output folder is named after the fixture without its first path part,
        // "methods/7zip-lzma.vmz" giving "7zip-lzma.vmz". Each method thus unpacks into its own
        // folder and cannot pass on files left by the one before.
        const QString out = path(QString::fromUtf8(packed.fixture).section(u'/', 1));
        extractAll(fixturePath(packed.fixture), out);
        EXPECT_EQ(readWholeFile(out + u'/' + expected[2].first), expected[2].second);
    }
}

// A damaged byte in the stored data or a wrong CRC is refused, naming the member, however the
// method takes it; an encrypted member is refused as the library refuses it.
TEST_F(ArchiveTest, DamagedMembersOfEveryMethodAreRefused)
{
    const QByteArray text = QStringLiteral("Žluťoučký kůň.txt").toUtf8();
    for (const PackedRecord& packed : PackedRecords) {
        const QByteArray whole = readWholeFile(fixturePath(packed.fixture));
        const MemberPlace place = placeOf(whole, text);
        ASSERT_GT(place.data, 0) << packed.packedWith;
        // Steps back from the data to the local header. This holds only while the fixtures' local
        // headers have no extra field, because its length is not subtracted.
        const qsizetype local = place.data - 30 - text.size();
        // Writes half the packed size into both the central entry (offset 20) and the local header
        // (offset 18), so the two agree. The unpacked size and the CRC stay as they were, and the
        // data simply ends too early.
        const auto halfTheData = [&](QByteArray& bytes) {
            for (const qsizetype at : {place.central + 20, local + 18})
                qToLittleEndian<quint32>(quint32(place.size / 2), bytes.data() + at);
        };
        // Bit 0 of the general purpose flags marks a member as encrypted. It is set in both
        // headers while the data stays as it is.
        const auto encrypted = [&](QByteArray& bytes) {
            for (const qsizetype at : {place.central + 8, local + 6})
                bytes[at] = char(bytes[at] | 1);
        };
        struct Damage {
            const char* what;
            std::function<void(QByteArray&)> make;
            bool namesMember; // the library's own refusal names none: the caller names the record
            const char* reason;
        };
        // XOR with a value other than zero changes the byte whatever it held, so each fixture is
        // really damaged. The CRC is altered in the central directory alone; the local header
        // keeps the right one.
        const Damage damages[] = {
            {"a byte of the data", [&](QByteArray& b) { b[place.data + place.size / 2] ^= 0x20; },
             true, ""},
            {"the data cut to half", halfTheData, true, ""},
            {"the CRC", [&](QByteArray& b) { b[place.central + 16] ^= 0x01; }, true, "CRC"},
            {"the encryption flag", encrypted, false, "heslo"},
        };
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(packed.packedWith) + ", " + damage.what);
            QByteArray bytes = whole;
            damage.make(bytes);
            file("d.vmz", bytes);
            ArchiveReader reader;
            // Stands outside the try block on purpose: the damage must leave the archive able to
            // be opened, and the refusal has to come from reading the member.
            reader.OpenArchive(path("d.vmz"));
            try {
                reader.ExtractMember(1);
                // Records the failure without leaving the test, so the remaining damages and
                // methods still run.
                ADD_FAILURE() << "read";
            } catch (const VelmoraError& e) {
                const QString prefix = QStringLiteral("Položka archivu \"Žluťoučký kůň.txt\": ");
                // Compared in both directions: where namesMember is false, a message that does
                // begin with the member's name fails as well.
                EXPECT_EQ(e.message().startsWith(prefix), damage.namesMember)
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(damage.reason)))
                    << e.message().toStdString();
            }
        }
    }
}

// An LZMA stream states its dictionary's size, allocated whole before it decodes: 4 GiB claimed
// by a member of a few kilobytes is no more than the member's size needs.
TEST_F(ArchiveTest, AnLzmaMemberClaimingAHugeDictionaryReadsInBoundedMemory)
{
    QByteArray bytes = readWholeFile(fixturePath("methods/7zip-lzma.vmz"));
    const MemberPlace place = placeOf(bytes, QStringLiteral("Žluťoučký kůň.txt").toUtf8());
    // LZMA data in a ZIP starts with 2 bytes of version and 2 bytes of properties size, then 1
    // byte of coder settings and the 4-byte dictionary size, which puts that size at offset 5. The
    // compressed stream after it is untouched and still decodes to the same text.
    qToLittleEndian<quint32>(0xffffffffu, bytes.data() + place.data + 5);
    file("huge.vmz", bytes);
    const QByteArray expected =
        readZipWithPython(fixturePath("methods/python-lzma.vmz")).value(1).second;
    QFile statm(QStringLiteral("/proc/self/statm"));
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    // The first number in statm is the process's whole virtual size in pages, taken here as 4096
    // bytes each. RLIMIT_AS limits that same measure, so the bound has to start from what is
    // already in use.
    const rlim_t used = statm.readAll().split(' ').value(0).toULongLong() * 4096;
    rlimit old{};
    getrlimit(RLIMIT_AS, &old);
    rlimit bounded = old;
    // Leaves room for 512 MiB more, far below the 4 GiB claimed. Only the soft limit is lowered;
    // the hard one stays, so the old value can be put back without privileges.
    bounded.rlim_cur = used + (512u << 20);
    setrlimit(RLIMIT_AS, &bounded);
    QByteArray text;
    try {
        ArchiveReader reader;
        reader.OpenArchive(path("huge.vmz"));
        text = reader.ExtractMember(1);
    } catch (const VelmoraError& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    // Restored before the comparison, and after the catch, so that a refused read does not leave
    // the rest of the test program under the limit.
    setrlimit(RLIMIT_AS, &old);
    EXPECT_EQ(text, expected);
}

TEST_F(ArchiveTest, ReadsArchivesOfInfoZip)
{
    QDir().mkpath(path("src/inner"));
    file("src/Řeka.txt", QByteArray(2000, 'r'));
    file("src/inner/x.bin", "x");
    QProcess zip;
    zip.setWorkingDirectory(path("src"));
    // Run from inside src with ".", so the names are relative to src and Řeka.txt comes out at the
    // top of the folder. The archive's own path is absolute and does not depend on the working
    // directory.
    zip.start("zip", {"-q", "-r", path("i.vmz"), "."});
    ASSERT_TRUE(zip.waitForFinished());
    ASSERT_EQ(zip.exitCode(), 0);
    const QStringList found = extractAll(path("i.vmz"), path("out"));
    EXPECT_TRUE(found.contains("Řeka.txt")) << found.join(',').toStdString();
    EXPECT_EQ(readWholeFile(path("out/Řeka.txt")), QByteArray(2000, 'r'));
    EXPECT_EQ(readWholeFile(path("out/inner/x.bin")), QByteArray("x"));
}

TEST_F(ArchiveTest, ExtractionReplacesExistingFiles)
{
    writeZipWithPython(path("r.vmz"), {{"r.txt", "new"}});
    QDir().mkpath(path("out"));
    // The old content is longer than the new on purpose: writing over it without truncating would
    // leave "newer and longer".
    file("out/r.txt", "older and longer");
    extractAll(path("r.vmz"), path("out"));
    EXPECT_EQ(readWholeFile(path("out/r.txt")), QByteArray("new"));
}

TEST_F(ArchiveTest, MemberNamesThatLeaveTheFolderAreRefused)
{
    // Qt takes a name beginning with ":" for a resource and would join it outside the folder.
    const char* const names[] = {"../x",  "a/../../x", "/tmp/velmora-abs-x",
                                 "..\\x", ":notes/:x", ":"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The harmless member comes first, so the refusal must also come when the bad name is not
        // the first one met.
        writeZipWithPython(path("evil.vmz"), {{"ok.txt", "fine"}, {name, "escaped"}});
        // Two levels deep, so that a name climbing out still lands inside the temporary folder:
        // "a/../../x" would end at box/x, where the check below looks for it.
        QDir().mkpath(path("box/inner"));
        ArchiveReader reader;
        reader.OpenArchive(path("evil.vmz"));
        EXPECT_THROW(reader.ExtractAllTo(path("box/inner")), VelmoraError);
        EXPECT_FALSE(QFileInfo::exists(path("box/x")));
        EXPECT_FALSE(QFileInfo::exists(path("x")));
        EXPECT_FALSE(QFileInfo::exists("/tmp/velmora-abs-x"));
        EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/:notes"));
        EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/:"));
    }
}

TEST_F(ArchiveTest, AnEmptyMemberWithTheCrcOfSomeDataIsDamaged)
{
    // The library compares no CRC for a member without data; its sizes may be what was damaged.
    writeZipWithPython(path("e.vmz"), {{"e.txt", ""}}, false);
    QByteArray bytes = readWholeFile(path("e.vmz"));
    const qsizetype central = bytes.indexOf("PK\x01\x02");
    ASSERT_GT(central, 0);
    // The CRC stands at offset 14 of the local header, here the start of the file, and at offset
    // 16 of the central entry. The CRC of no data is 0; setting the lowest byte makes it 0x5A in
    // both places, so the headers agree with each other and only the data contradicts them.
    for (const qsizetype crc : {qsizetype(14), central + 16})
        bytes[crc] = '\x5A';
    writeWholeFile(path("e.vmz"), bytes);
    ArchiveReader reader;
    reader.OpenArchive(path("e.vmz"));
    EXPECT_THROW(reader.ExtractMember(0), VelmoraError);
}

TEST_F(ArchiveTest, AbsurdMemberSizeIsRefusedInMemory)
{
    // 300 MiB of zeros deflate to a few hundred kilobytes.
    QProcess python;
    // Written in 300 pieces of 1 MiB, so Python never holds the whole content. The member's size
    // is not known when it is opened, hence force_zip64.
    python.start("python3", {"-c",
                             "import zipfile,sys\n"
                             "with zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED) as z:\n"
                             "  with z.open('big.txt','w',force_zip64=True) as f:\n"
                             "    for i in range(300): f.write(bytes(1<<20))\n",
                             path("big.vmz")});
    ASSERT_TRUE(python.waitForFinished(120000));
    ASSERT_EQ(python.exitCode(), 0);
    ArchiveReader reader;
    reader.OpenArchive(path("big.vmz"));
    EXPECT_THROW(reader.ExtractMember(0), VelmoraError);
}

TEST_F(ArchiveTest, FilesThatAreNotArchivesFailWithTheLibraryMessageInCzech)
{
    // The last content is one byte over MaxReadWhole, so the message is also checked for an
    // archive opened from its file and not from memory.
    for (const QByteArray& content : {QByteArray(), QByteArray("plain text, not a zip"),
                                      QByteArray(ArchiveReader::MaxReadWhole + 1, 't')}) {
        file("bad.vmz", content);
        ArchiveReader reader;
        try {
            reader.OpenArchive(path("bad.vmz"));
            FAIL() << "opened";
        } catch (const VelmoraError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Soubor není archiv ZIP"));
        }
    }
    ArchiveReader reader;
    EXPECT_THROW(reader.OpenArchive(path("absent.vmz")), VelmoraError);
}

} // namespace
