// Message boxes and the toolkit's own dialogs as the program shows them: Turkish, with the icon
// their caption stands for.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

#include "data/Errors.h"
#include "ui/RealUi.h"
#include "ui/TurkishQt.h"

using namespace tolvek;

TEST(MessageBoxes, TheIconFollowsTheCaption) {
  struct Case {
    const QString& caption;
    Buttons buttons;
    QMessageBox::Icon icon;
    QStringList buttonTexts;
  };
  const Case cases[] = {
      {caption::error, Buttons::Ok, QMessageBox::Critical, {"Tamam"}},
      {caption::warning, Buttons::Ok, QMessageBox::Warning, {"Tamam"}},
      {caption::attention, Buttons::Ok, QMessageBox::Warning, {"Tamam"}},
      {caption::info, Buttons::Ok, QMessageBox::Information, {"Tamam"}},
      {caption::done, Buttons::Ok, QMessageBox::Information, {"Tamam"}},
      {caption::confirm, Buttons::YesNo, QMessageBox::Question, {"&Evet", "&Hayır"}},
      {caption::attention, Buttons::YesNo, QMessageBox::Question, {"&Evet", "&Hayır"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    QMessageBox box;
    RealUi::prepare(box, c.caption, "Metin", c.buttons, {});
    EXPECT_EQ(box.windowTitle(), c.caption);
    EXPECT_EQ(box.icon(), c.icon);
    QStringList texts;
    for (QAbstractButton* b : box.buttons()) texts << b->text();
    texts.sort();
    EXPECT_EQ(texts, c.buttonTexts);
  }
}

TEST(QtDialogs, SpeakTurkish) {
  ASSERT_TRUE(installQtTurkish()) << "qtbase_tr.qm (qt6-translations-l10n) could not be loaded";
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "İptal");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Arama konumu:");
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), "Klasör");
}
