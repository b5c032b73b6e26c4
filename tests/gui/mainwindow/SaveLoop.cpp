// Saves records with pictures through the program's own save path, over and over, until killed:
//   save_loop PROGRAM_FOLDER SEED FIRST_GENERATION
// Each save writes generation g (counting up from FIRST_GENERATION) into record r: the table line
// "gen=g", the text "generation g" followed by filler, and a noise picture. Prints "saving r g"
// before each save and "saved r g" after it.
#include "VelmoraForms.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ValueListEditor.h"
#include "widgets/CommandGuard.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <cstdio>
#include <random>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    std::mt19937 random(unsigned(std::atoi(argv[2])));
    const QString pictures[] = {folder + "/a.bmp", folder + "/b.bmp"};
    for (const QString& path : pictures) {
        QImage noise(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                line[x] = random();
        }
        noise.save(path, "BMP");
    }
    VelmoraForms forms(folder);
    if (!forms.started())
        return 3;
    TForm1& w = *forms.Form1;
    auto* list = w.findChild<RecordList*>("List");
    std::printf("ready\n");
    std::fflush(stdout);
    const int records = list->count();
    for (long generation = std::atol(argv[3]);; ++generation) {
        const int r = int(random() % unsigned(records));
        list->selectRow(r);
        w.ListDblClick();
        w.findChild<ValueListEditor*>("ListB")->setLines(
            {QStringLiteral("gen=%1").arg(generation)});
        w.findChild<QPlainTextEdit*>("Memo1")->setPlainText(
            QStringLiteral("generation %1\n").arg(generation) + QString(8000, u'ž'));
        w.ImageSelect(pictures[generation % 2]);
        std::printf("saving %d %ld\n", r, generation);
        std::fflush(stdout);
        w.SpeedButton3Click();
        std::printf("saved %d %ld\n", r, generation);
        std::fflush(stdout);
    }
}
