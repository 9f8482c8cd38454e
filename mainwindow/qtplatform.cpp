#include "qtplatform.h"

#include "translate.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QSettings>
#include <QMessageBox>
#include <QUrl>

namespace ordano {

namespace {

QString futoFilter() {
    return QCoreApplication::translate("platform", "futoshiki puzzle (*.futo)");
}

const char* const folderSetting = "files/folder";

QSettings userSettings() {
    return QSettings(QSettings::UserScope, "ordano", "ordano");
}

// Every file a puzzle can come from: records, text with a game id or grid
// picture, and the pictures the toolkit reads.
QString puzzlesAndPicturesFilter() {
    QStringList patterns{"*.futo", "*.txt"};
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format).toLower();
    patterns.removeDuplicates();
    return QCoreApplication::translate("platform", "puzzles and pictures (%1)")
        .arg(patterns.join(' '));
}

} // namespace

QString TQtPlatform::folder() const {
    const QString saved = userSettings().value(folderSetting).toString();
    return !saved.isEmpty() && QFileInfo(saved).isDir() ? saved : QString();
}

void TQtPlatform::rememberFolder(const QString& file) {
    userSettings().setValue(folderSetting, QFileInfo(file).absolutePath());
}

std::string TQtPlatform::openFileName() {
    QFileDialog dialog(owner_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("futo");
    dialog.setNameFilters({puzzlesAndPicturesFilter(), futoFilter(),
                           QCoreApplication::translate("platform", "all files (*)")});
    if (const QString at = folder(); !at.isEmpty()) dialog.setDirectory(at);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    rememberFolder(dialog.selectedFiles().first());
    return dialog.selectedFiles().first().toStdString();
}

std::string TQtPlatform::saveFileName(const std::string& suggested) {
    QFileDialog dialog(owner_);
    if (const QString at = folder(); !at.isEmpty()) dialog.setDirectory(at);
    if (!suggested.empty()) dialog.selectFile(QString::fromStdString(suggested));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("futo"); // appended to a name typed without one
    dialog.setNameFilter(futoFilter());
    dialog.setSizeGripEnabled(true);
    // QFileDialog asks before it overwrites an existing file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    rememberFolder(dialog.selectedFiles().first());
    return dialog.selectedFiles().first().toStdString();
}

TSaveAnswer TQtPlatform::askSaveChanges(const TMessage& name) {
    // The buttons' words are Qt's, translated by its own translation.
    QMessageBox box(QMessageBox::Question, "Ordano",
                    QCoreApplication::translate("platform", "Save changes to %1?")
                        .arg(translated(name)),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner_);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save: return saSave;
    case QMessageBox::Discard: return saDiscard;
    default: return saCancel;
    }
}

QUrl addressToUrl(const std::string& address) {
    const QString a = QString::fromStdString(address);
    if (!a.startsWith('/')) return QUrl(a);
    // A local file with a section: the '#' is no part of the file's name.
    const qsizetype hash = a.indexOf('#');
    QUrl url = QUrl::fromLocalFile(hash < 0 ? a : a.left(hash));
    if (hash >= 0) url.setFragment(a.mid(hash + 1));
    return url;
}

bool TQtPlatform::openAddress(const std::string& address) {
    const QUrl url = addressToUrl(address);
    if (!url.isLocalFile()) return QDesktopServices::openUrl(url);
    // Without a browser, a desktop may hand HTML to an editor, or to nothing.
    const bool browser = hasBrowser ? hasBrowser() : desktopHasBrowser();
    if (browser && QDesktopServices::openUrl(url)) return true;
    if (!helpWindow_) helpWindow_ = new THelpWindow(owner_);
    return helpWindow_->showPage(url);
}

} // namespace ordano
