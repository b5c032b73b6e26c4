// The record picture: chosen from a file, pasted, removed, shown.
#include "mainwindow/TForm1.h"

#include "mainwindow/RecordEditor.h"
#include "picture/Picture.h"
#include "widgets/CommandGuard.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The dialog starts with the first group, which takes both kinds. The last group lets any file
// through, so ImageSelect has to find out the format itself.
const QString PictureFilter = QStringLiteral("Obrázky JPG, BMP (*.bmp *.BMP *.JPG *.jpg *.JPEG "
                                             "*.jpeg);;JPEG Obrázky (*.JPG *.jpg *.JPEG *.jpeg);;"
                                             "BMP Obrázky (*.bmp *.BMP);;Všechny soubory (*)");

} // namespace

// Gives an empty string when the dialog is cancelled, which Image1Click takes as no choice.
QString TForm1::askForPictureFile()
{
    QFileDialog dialog(this, QStringLiteral("Vyberte obrázek"), QString(), PictureFilter);
    dialog.setObjectName(QStringLiteral("OpenDLGPic"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Added to the default filter instead of replacing it, so ordinary files and folders stay
    // listed.
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TForm1::loadPictureWorkingFile()
{
    const QString picture = pictureWorkingFile();
    if (!QFileInfo::exists(picture)) {
        m_editor->showPlaceholder();
        return;
    }
    // Read as BMP whatever kind of file the picture was chosen from.
    m_editor->showPicture(readPicture(picture, "BMP"));
}

void TForm1::Image1Click()
{
    if (!state().RecordLoaded)
        return;
    const QString file = choosePictureFile();
    if (!file.isEmpty())
        ImageSelect(file);
}

void TForm1::ImageSelect(const QString& inFile)
{
    if (!QFileInfo(inFile).isFile()) {
        prompts().message(QStringLiteral("Soubor nenalezen!"));
        return;
    }
    setModified();
    const char* format = pictureFormatOf(inFile);
    // A file without a known format ends here without a message, and the picture stays as it was.
    if (!format)
        return;
    m_records.setPicture(fitPictureFile(inFile, format));
    loadPictureWorkingFile();
}

// Each test leaves before anything is changed, so a clipboard without a usable image neither
// touches the picture nor marks the record as modified.
void TForm1::Nastzeschrnky1Click()
{
    if (!state().RecordLoaded)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return;
    const QImage pasted = qvariant_cast<QImage>(data->imageData());
    if (pasted.isNull())
        return;
    // The fitted image is both stored and shown, so the working file need not be read back as
    // ImageSelect does.
    const QImage fitted = FitBitmap(pasted);
    m_records.setPicture(fitted);
    m_editor->showPicture(fitted);
    setModified();
}

void TForm1::Odstranitobrzek1Click()
{
    if (!state().RecordLoaded)
        return;
    if (!m_records.hasPicture())
        return;
    // When removal fails, the picture stays on show and the record is not marked as modified.
    if (!m_records.removePicture()) {
        prompts().message(QStringLiteral("Nastala chyba při odstraňování obrázku!"));
        return;
    }
    m_editor->showPlaceholder();
    setModified();
}
