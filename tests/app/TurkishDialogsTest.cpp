// Message boxes and the toolkit's own dialogs as the program shows them: Turkish, with the icon
// their caption stands for.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "data/Errors.h"
#include "ui/RealUi.h"
#include "ui/TurkishQt.h"

using namespace tolvek;

// Each case prepares a fresh box and checks its title, icon and button texts. The attention
// caption appears twice: with Ok alone it expects the warning icon, with Yes/No the question icon.
// So the icon follows the buttons as well as the caption.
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
      {caption::confirm,
       Buttons::YesNoCancel,
       QMessageBox::Question,
       {"&Evet", "&Hayır", "&Vazgeç"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    QMessageBox box;
    RealUi::prepare(box, c.caption, "Metin", c.buttons, {});
    EXPECT_EQ(box.windowTitle(), c.caption);
    EXPECT_EQ(box.icon(), c.icon);
    QStringList texts;
    for (QAbstractButton* b : box.buttons()) texts << b->text();
    // Each expected list is written in sorted order, so the comparison does not depend on the
    // order in which box.buttons() returns them.
    texts.sort();
    EXPECT_EQ(texts, c.buttonTexts);
  }
}

// Enter stores, Esc and the box's own close box leave everything as it is.
TEST(MessageBoxes, TheThreeWayQuestionAnswersByItsButtonsAndGivesUpWithoutOne) {
  const struct {
    const char* button;
    Answer answer;
  } cases[] = {{"&Evet", Answer::Yes}, {"&Hayır", Answer::No}, {"&Vazgeç", Answer::Cancel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    QMessageBox box;
    RealUi::prepare(box, caption::confirm, "Metin", Buttons::YesNoCancel, {});
    for (QAbstractButton* b : box.buttons()) {
      // Clicking the matching button makes it the box's clicked button without running exec(),
      // which is what answer() is then asked to map.
      if (b->text() == QString::fromUtf8(c.button)) b->click();
    }
    EXPECT_EQ(RealUi::answer(box, Buttons::YesNoCancel), c.answer);
  }
  // A box where nothing was clicked stands for Esc or the title-bar close box. Yes is the Enter
  // button, Cancel is the escape button, and answer() must give Cancel.
  QMessageBox box;
  RealUi::prepare(box, caption::confirm, "Metin", Buttons::YesNoCancel, {});
  EXPECT_EQ(box.defaultButton()->text(), "&Evet");
  EXPECT_EQ(box.escapeButton()->text(), "&Vazgeç");
  EXPECT_EQ(RealUi::answer(box, Buttons::YesNoCancel), Answer::Cancel);
}

TEST(QtDialogs, SpeakTurkish) {
  // Without the toolkit's catalogue the lookups below would return the English source text, so the
  // failure message names the file and package to install.
  ASSERT_TRUE(installQtTurkish()) << "qtbase_tr.qm (qt6-translations-l10n) could not be loaded";
  // Context and source text must match the toolkit's catalogue exactly; each pair comes from a
  // different built-in dialog.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "İptal");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Arama konumu:");
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), "Klasör");
}
