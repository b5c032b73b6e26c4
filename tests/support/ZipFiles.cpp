/*
 * Writes and reads ZIP archives by running Python's zipfile as a child process, and makes the
 * encoded text and picture bytes that tests put in them. The writers send one JSON object to the
 * script's standard input; the reader passes paths as arguments and parses the JSON printed back.
 * Contents travel as base64 in both directions, because a JSON string cannot carry arbitrary
 * bytes. The ZIP helpers and cp852() need python3 on the search path.
 */
#include "support/ZipFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Members are stored in list order, and mode 'w' replaces an archive already at the path.
const char* const WriteZip = R"(
import json, sys, zipfile, base64
options = json.load(sys.stdin)
method = zipfile.ZIP_DEFLATED if options['deflate'] else zipfile.ZIP_STORED
with zipfile.ZipFile(options['path'], 'w', method) as z:
    for name, data in options['members']:
        z.writestr(name, base64.b64decode(data))
)";

// The names go out as given: zipfile would mark every non-ASCII name as UTF-8. Writing to a
// stream without seek makes zipfile put a data descriptor after each member.
const char* const WriteRawZip = R"(
import base64, io, json, sys, zipfile
options = json.load(sys.stdin)
class RawName(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        return self.raw, (self.flag_bits | 0x800) if self.utf8 else (self.flag_bits & ~0x800)
class Unseekable(io.RawIOBase):
    def __init__(self, f): self.f = f
    def writable(self): return True
    def write(self, b): return self.f.write(b)
with open(options['path'], 'wb') as f:
    out = Unseekable(f) if options['descriptors'] else f
    with zipfile.ZipFile(out, 'w') as z:
        for name, data, utf8 in options['members']:
            raw = base64.b64decode(name)
            info = RawName(raw.decode('latin-1'))
            info.raw, info.utf8 = raw, utf8
            info.compress_type = zipfile.ZIP_DEFLATED if options['deflate'] else zipfile.ZIP_STORED
            with z.open(info, 'w', force_zip64=options['zip64']) as w:
                w.write(base64.b64decode(data))
)";

// testzip() reads every member against its checksum and returns None when all match. Printing
// comes last, so one damaged archive ends the run with an error and no output for the others.
const char* const ReadZips = R"(
import json, sys, zipfile, base64
def members(path):
    with zipfile.ZipFile(path) as z:
        assert z.testzip() is None
        return [[i.filename, base64.b64encode(z.read(i)).decode()] for i in z.infolist()]
print(json.dumps([members(path) for path in sys.argv[1:]]))
)";

} // namespace

int runProcess(const QString& program, const QStringList& arguments, QString* out)
{
    QProcess process;
    // Error output lands in the same stream, so out shows what a failing command complained about.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program that never started or never ended is a failure, not the exit code 0.
    const bool finished = process.waitForFinished(60000);
    // Filled before the outcome is judged, so the caller gets the partial output of a command that
    // crashed or ran out of time.
    if (out)
        *out = QString::fromUtf8(process.readAll());
    // -1 stands for a failed start, a crash or more than 60 seconds; a program still running is
    // killed when process is destroyed.
    if (!finished || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

void writeZipWithPython(const QString& path, const Members& members, bool deflate)
{
    QJsonArray list;
    for (const auto& [name, data] : members)
        list.append(QJsonArray{name, QString::fromLatin1(data.toBase64())});
    const QJsonObject options{{"path", path}, {"deflate", deflate}, {"members", list}};
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(WriteZip)});
    python.write(QJsonDocument(options).toJson());
    // json.load reads to the end of its input, so without this the script would wait until the
    // time limit.
    python.closeWriteChannel();
    python.waitForFinished(60000);
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

void writeZipWithRawNames(const QString& path, const QVector<RawMember>& members, ZipForm form)
{
    QJsonArray list;
    // The name is base64 too, as its bytes need not be valid UTF-8. The script decodes them as
    // Latin-1, one character per byte, only to build the entry, and writes the raw bytes into the
    // headers.
    for (const RawMember& member : members)
        list.append(QJsonArray{QString::fromLatin1(member.name.toBase64()),
                               QString::fromLatin1(member.data.toBase64()), member.utf8Flag});
    const QJsonObject options{{"path", path},
                              {"deflate", form.deflate},
                              {"descriptors", form.descriptors},
                              {"zip64", form.zip64},
                              {"members", list}};
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(WriteRawZip)});
    python.write(QJsonDocument(options).toJson());
    python.closeWriteChannel();
    python.waitForFinished(60000);
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

// Text goes in as UTF-8 and comes back one byte per character: ě is sent as C4 9B and returns as
// D8. A character the code page lacks stops the script before it writes, which gives an empty
// result.
QByteArray cp852(const QString& text)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys; sys.stdout.buffer.write(sys.stdin.buffer.read()"
                                 ".decode('utf-8').encode('cp852'))")});
    python.write(text.toUtf8());
    python.closeWriteChannel();
    python.waitForFinished(60000);
    return python.readAllStandardOutput();
}

QByteArray resourceBytes(const QString& path)
{
    QFile file(path);
    // An unreadable path and an empty file look alike to the caller.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

Members readZipWithPython(const QString& path)
{
    // value(0) gives an empty list when the read failed, where indexing would be out of range.
    return readZipsWithPython({path}).value(0);
}

QVector<Members> readZipsWithPython(const QStringList& paths)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 QStringList{QStringLiteral("-c"), QString::fromUtf8(ReadZips)} + paths);
    python.waitForFinished(60000);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. After a
    // failure there is no JSON to parse, so the result is empty.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QVector<Members> archives;
    const QJsonArray list = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    for (const auto& archive : list) {
        Members members;
        for (const auto& entry : archive.toArray()) {
            const QJsonArray pair = entry.toArray();
            members.append(
                {pair[0].toString(), QByteArray::fromBase64(pair[1].toString().toLatin1())});
        }
        archives.append(members);
    }
    return archives;
}

QByteArray cp1250(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    // The conversion to the return type does the encoding; ě becomes the single byte EC.
    return encoder.encode(text);
}

QByteArray solidBmp(int width, int height, Qt::GlobalColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the fill must come before saving.
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to tell it from.
    picture.save(&buffer, "BMP");
    return bytes;
}
