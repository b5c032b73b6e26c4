#include "support/Fixtures.h"

#include "mainwindow/ControlBar.h"
#include "mainwindow/TForm1.h"
#include "shell/VelmoraForms.h"
#include "shell/Workspace.h"

#include <QDir>
#include <QFile>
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
    process.waitForFinished(60000);
    if (out)
        *out = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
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

ProgramFolder::ProgramFolder()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("FILES"));
}

ProgramFolder::~ProgramFolder()
{
    delete m_forms;
}

void ProgramFolder::addRecord(const QString& name, const QStringList& tableLines,
                              const QString& text, const Members& extra)
{
    Members members;
    QByteArray table;
    for (const QString& line : tableLines)
        table += cp1250(line) + "\r\n";
    members.append({name + QStringLiteral(".tbl"), table});
    members.append({name + QStringLiteral(".txt"), cp1250(text)});
    members += extra;
    writeZipWithPython(files() + name + QStringLiteral(".vmz"), members);
}

void ProgramFolder::useClassicKeys()
{
    writeSetting(QStringLiteral("config.ini"),
                 {QStringLiteral("Předmět;Hodnota"), QStringLiteral("16382457"),
                  QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                  QStringLiteral("1"), QStringLiteral("1")});
}

void ProgramFolder::writeSetting(const QString& name, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += cp1250(line) + "\r\n";
    QFile file(m_dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ProgramFolder::setting(const QString& name) const
{
    QFile file(m_dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ProgramFolder::start()
{
    delete m_forms;
    m_forms = new VelmoraForms(m_dir.path());
}

TForm1& ProgramFolder::window()
{
    if (!m_forms)
        start();
    return *m_forms->Form1;
}

void expectBandsInRow(const ControlBar& bar)
{
    const QVector<QWidget*>& bands = bar.bands();
    for (int i = 0; i < bands.size(); ++i) {
        const QWidget* band = bands[i];
        const int end = i + 1 < bands.size() ? bands[i + 1]->x() : bar.window()->width();
        EXPECT_LT(band->geometry().right(), end) << band->objectName().toStdString();
        for (const QWidget* control : band->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isHidden())
                continue;
            EXPECT_GE(control->x(), ControlBar::GripWidth) << control->objectName().toStdString();
            EXPECT_LE(control->geometry().right(), band->width() - 1)
                << control->objectName().toStdString();
        }
    }
}

EndProgramCatcher::EndProgramCatcher() : m_previous(endProgram())
{
    endProgram() = [this](int exitCode) {
        ++calls;
        code = exitCode;
    };
}

EndProgramCatcher::~EndProgramCatcher()
{
    endProgram() = m_previous;
}
