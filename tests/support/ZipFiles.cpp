#include "support/ZipFiles.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

const char* const WriteZip = R"(
import json, sys, zipfile, base64
options = json.load(sys.stdin)
method = zipfile.ZIP_DEFLATED if options['deflate'] else zipfile.ZIP_STORED
with zipfile.ZipFile(options['path'], 'w', method) as z:
    for name, data in options['members']:
        z.writestr(name, base64.b64decode(data))
)";

const char* const ReadZip = R"(
import json, sys, zipfile, base64
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    print(json.dumps([[i.filename, base64.b64encode(z.read(i)).decode()] for i in z.infolist()]))
)";

} // namespace

int runProcess(const QString& program, const QStringList& arguments, QString* out)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program that never started or never ended is a failure, not the exit code 0.
    const bool finished = process.waitForFinished(60000);
    if (out)
        *out = QString::fromUtf8(process.readAll());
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
    python.closeWriteChannel();
    python.waitForFinished(60000);
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

Members readZipWithPython(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(ReadZip), path});
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    Members members;
    const QJsonArray list = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    for (const auto& entry : list) {
        const QJsonArray pair = entry.toArray();
        members.append({pair[0].toString(), QByteArray::fromBase64(pair[1].toString().toLatin1())});
    }
    return members;
}

QByteArray cp1250(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

QByteArray solidBmp(int width, int height, Qt::GlobalColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}
