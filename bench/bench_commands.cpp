// The commands that change or move through the record list, in a card index of 1,000 records
// and in one of 100,000, side by side in one run: new (Enter in "Nový záznam"), rename (Enter in
// the rename box), delete (Enter in "Odstranit ?"), next record and go to a number, each timed
// from the key to the program's idle with its list repainted. Every run creates, renames and
// deletes one record, so the folder ends as it began.
//   bench_commands [CACHE] [RUNS]
#include "BenchUtil.h"
#include "StoreGenerator.h"
#include "WindowAccess.h"

#include "VelmoraForms.h"
#include "dialogs/AddForm.h"
#include "dialogs/DelForm.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "record/SafeFile.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {

// Answers every input box with the next answer.
class AnsweringPrompts : public Prompts {
public:
    QString answer;
    void message(const QString& text) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    void error(const QString& text) override
    {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
    }
    bool question(const QString&, bool) override { return false; }
    QString inputBox(const QString&, const QString&, const QString&) override { return answer; }
    int choice(const QString& text, const QStringList& buttons) override
    {
        std::fprintf(stderr, "choice: %s\n", qPrintable(text));
        return int(buttons.size()) - 1;
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

struct Store {
    int count;
    std::unique_ptr<VelmoraForms> forms;
    Figures create, rename, remove, next, goTo;

    TForm1& window() { return *forms->Form1; }
};

void runOnce(Store& store, AnsweringPrompts& prompts)
{
    TForm1& w = store.window();
    auto* list = w.findChild<RecordList*>(QStringLiteral("List"));
    const QString name = QStringLiteral("Nová karta bench");
    store.create.add(elapsedMs([&] {
        store.forms->AddForm->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(name);
        QTest::keyClick(store.forms->AddForm.get(), Qt::Key_Return);
        settle();
    }));
    w.selectAndOpenRecord(name);
    settle();
    prompts.answer = name + QStringLiteral(" 2");
    store.rename.add(elapsedMs([&] {
        w.findChild<QAction*>(QStringLiteral("Pejmenovat1"))->trigger();
        settle();
    }));
    store.remove.add(elapsedMs([&] {
        store.forms->DelForm->setRecordName(w.state().CurrentRecordName);
        QTest::keyClick(store.forms->DelForm.get(), Qt::Key_Return);
        settle();
    }));
    if (list->count() != store.count)
        std::fprintf(stderr, "the list holds %d, not %d\n", list->count(), store.count);

    list->selectRow(list->count() / 2);
    store.next.add(elapsedMs([&] {
        w.findChild<QAction*>(QStringLiteral("next1"))->trigger();
        settle();
    }));
    prompts.answer = QString::number(list->count() / 3);
    store.goTo.add(elapsedMs([&] {
        w.findChild<QAction*>(QStringLiteral("goTo1"))->trigger();
        settle();
    }));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString cache = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/vcmd");
    const int runs = argc > 2 ? std::atoi(argv[2]) : 9;
    auto* answers = new AnsweringPrompts;
    setPrompts(std::unique_ptr<Prompts>(answers));

    std::vector<Store> stores;
    for (int count : {1000, 100000}) {
        Store store{count, nullptr, {}, {}, {}, {}, {}};
        store.forms = std::make_unique<VelmoraForms>(commandsProgramFolder(cache, count));
        setAutoSave(store.window(), true);
        store.window().show();
        settle();
        stores.push_back(std::move(store));
    }
    for (int run = 0; run < runs; ++run)
        for (Store& store : stores)
            runOnce(store, *answers);

    std::printf("%-8s %10s %10s %10s %10s\n", "command", "records", "min ms", "median", "");
    const char* names[] = {"new", "rename", "delete", "next", "go to"};
    for (int c = 0; c < 5; ++c) {
        for (Store& store : stores) {
            Figures* figures[] = {&store.create, &store.rename, &store.remove, &store.next,
                                  &store.goTo};
            std::printf("%-8s %10d %10.1f %10.1f\n", names[c], store.count, figures[c]->min(),
                        figures[c]->median());
        }
    }
    stores.clear();
    return 0;
}
