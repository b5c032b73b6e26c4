// Files dropped onto the window: a text file replaces the record text, a picture file the
// record picture.
#include "mainwindow/TForm1.h"

#include "widgets/CommandGuard.h"

#include <QDragEnterEvent>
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
