// Files dropped onto the window: a text file replaces the record text, a picture file the
// record picture.
#include "mainwindow/TForm1.h"

#include "mainwindow/RecordEditor.h"
#include "picture/Picture.h"
#include "widgets/CommandGuard.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    // Handled once the drag is over, so a question never waits inside the drag.
    QMetaObject::invokeMethod(
        this, [this, paths] { runCommand([&] { FormDropFiles(paths); }); }, Qt::QueuedConnection);
}

void TForm1::FormDropFiles(const QStringList& paths)
{
    if (!state().RecordLoaded)
        return;
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
            if (!m_editor->textIsEmpty() &&
                !prompts().question(
                    QStringLiteral("Opravdu chcete nahradit text souborem \"%1\" ?").arg(name),
                    false))
                continue;
            m_editor->setText(m_records.textFiles().loadTextFile(path));
        } else if (pictureFormatOf(path)) {
            ImageSelect(path);
        }
    }
}
