/*
 * Puts the toolkit's own texts into Turkish. installQtTurkish() loads Qt's Turkish qtbase
 * catalogue when it is found and, in either case, adds a translator for a few texts that catalogue
 * leaves out. makeTurkish() switches a file dialog to Qt's widget dialog, sets its labels and
 * button texts, and shows sizes and dates in the program's locale.
 */
#include "ui/TurkishQt.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tolvek {

namespace {

// Texts of the toolkit that its Turkish catalogue leaves untranslated.
class TurkishGaps : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* source, const char*, int) const override {
    static const QHash<QByteArray, QString> words = {
        {"QAbstractFileIconProvider|Folder", QStringLiteral("Klasör")},
        {"QAbstractFileIconProvider|Drive", QStringLiteral("Sürücü")},
        {"QAbstractFileIconProvider|Shortcut", QStringLiteral("Kısayol")},
    };
    // A text not in the table gives an empty string, which Qt takes as no translation and passes
    // on to the next translator.
    return words.value(QByteArray(context) + '|' + source);
  }
  // It loads no catalogue file, so it reports itself as non-empty by hand.
  bool isEmpty() const override { return false; }
};

// The file list shows dates and sizes in the desktop's locale; here they follow the program's.
class TurkishFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    // Column 1 is the size and column 3 the modification date; folders keep the source's size
    // text.
    if (index.column() == 1 && !files->isDir(file)) {
      return QLocale().formattedDataSize(files->size(file), 1, QLocale::DataSizeTraditionalFormat);
    }
    if (index.column() == 3) {
      return QLocale().toString(files->lastModified(file), QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

bool installQtTurkish() {
  auto* qt = new QTranslator(QCoreApplication::instance());
  // The file sought is qtbase_tr under Qt's translations folder; false when it is not there.
  const bool loaded =
      qt->load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (loaded) QCoreApplication::installTranslator(qt);
  // Installed last, asked first: only the texts it knows are taken from it.
  QCoreApplication::installTranslator(new TurkishGaps(QCoreApplication::instance()));
  return loaded;
}

void makeTurkish(QFileDialog& dialog) {
  // A proxy model and label texts take effect only in Qt's own dialog, not in the native one.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new TurkishFileColumns(&dialog));
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Konum:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dosya adı:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dosya türü:"));
  // The accept mode is read now, so a dialog switched to saving after this call keeps the label
  // Aç.
  dialog.setLabelText(QFileDialog::Accept, dialog.acceptMode() == QFileDialog::AcceptSave
                                               ? QStringLiteral("Kaydet")
                                               : QStringLiteral("Aç"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Vazgeç"));
}

}  // namespace tolvek
