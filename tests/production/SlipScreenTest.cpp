// The production slip window driven as the clerk drives it: the access table in its order, the
// group and line rules, the depot chooser, the save and the outputs of a saved slip.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "../stock/StockRows.h"
#include "app/screens/TEvrak_No.h"
#include "production/Machines.h"
#include "production/Slip.h"
#include "production/screens/SlipGrids.h"
#include "production/screens/TFabImGiris.h"
#include "production/screens/TImDepSec.h"
#include "production/screens/TMakGir.h"
#include "stock/Catalogue.h"
#include "stock/screens/TAnaStok.h"
#include "support/Builders.h"
#include "support/Choosers.h"
#include "support/Pdf.h"
#include "support/Shell.h"

using namespace tolvek;
namespace slipmsg = production::slipmsg;

namespace {

const QDate kDay(2026, 3, 10);
constexpr auto kConsumed = SlipSide::Consumed;
constexpr auto kProduced = SlipSide::Produced;

// A firm with timber of two lengths, lamellas and one machine, and a clerk at the slip window.
struct SlipDesk {
  SlipDesk() {
    Connection& c = shell.connection();
    test::addCompany(c, "Yıldız Parke");
    for (const auto& [code, name] : {std::pair{"KERESTE", "Çam Kereste"}, {"LAMEL", "Lamel"}}) {
      Group g;
      g.GrupKodu = code;
      g.Tanim = name;
      stock::saveGroup(c, g);
    }
    stock::saveProduct(c, {"KERESTE", "K0001", "Boy 3000", 3000, 0.5});
    stock::saveProduct(c, {"KERESTE", "K0002", "Boy 4000", 4000, 0.25});
    stock::saveProduct(c, {"LAMEL", "L-1", "Lamel 1200", 1200, 2});
    Machine planer;
    planer.MakKodu = "PLN";
    planer.MakAdi = "Planya";
    planer.MakFiyat = 2.5;
    production::saveMachine(c, planer);
    EXPECT_TRUE(shell.loginAs("3333333333000000"));
    w = shell.program->fabImGiris;
  }

  Connection& c() { return shell.connection(); }
  const Slip& slip() { return w->slip(); }
  const SlipHalf& half(SlipSide side) {
    return side == kConsumed ? slip().consumed : slip().produced;
  }

  // Shows the window on slip `number` (0: a new one), as the panels open it.
  bool show(qint64 number = 0) {
    shell.dm->requestedSlip = number;
    shell.ui.clear();
    return w->FormShow();
  }
  void addGroup(SlipSide side, const QString& group) {
    test::answerProductChooser(shell, group);
    w->insertGroup(side);
  }
  // A product of the half's current group, with its pieces typed.
  void addLine(SlipSide side, const QString& product, const QString& pieces) {
    test::answerProductChooser(shell, half(side).groups[w->currentGroup(side)].GrupKodu, product);
    w->insertLine(side);
    type(side, pieces);
  }
  // Types the pieces of the half's current line, as into its grid.
  bool type(SlipSide side, const QString& text) {
    SlipLinesModel* m = w->linesModel(side);
    return m->setData(m->index(m->viewRow(w->currentLine(side)), SlipLinesModel::Adet), text,
                      Qt::EditRole);
  }
  void chooseMachine(const QString& code) {
    shell.ui.onExec("TMakGir", [code](QDialog* d) {
      auto* list = static_cast<TMakGir*>(d);
      for (int i = 0; i < list->model()->rowCount(); ++i) {
        if (list->model()->index(i, 0).data().toString() == code) list->selectRow(i);
      }
      list->ButOkClick();
    });
    w->MakineDblClick();
  }
  // 6 × K0001 and 4 × K0002 of timber (4 m³) planed into 2 × L-1 (4 m²) on PLN, on kDay.
  void typeSlip() {
    for (auto [pick, date] : {std::pair{&TFabImGiris::ETarihClick, kDay},
                              {&TFabImGiris::CTarihClick, kDay},
                              {&TFabImGiris::GTarihClick, kDay.addDays(1)}}) {
      test::answerDatePicker(shell, date);
      (w->*pick)();
    }
    chooseMachine("PLN");
    w->EditIz1->setText("Açıklama 'bir'");
    w->Edit1->setText("Sipariş \"A\" <acil>");
    w->Edit2->setText("Ahmet & Oğlu");
    addGroup(kConsumed, "KERESTE");
    addLine(kConsumed, "K0001", "6");
    addLine(kConsumed, "K0002", "4");
    addGroup(kProduced, "LAMEL");
    addLine(kProduced, "L-1", "2");
  }

  test::Shell shell;
  TFabImGiris* w = nullptr;
};

}  // namespace

TEST(SlipScreen, RefusesInTheOrderOfTheAccessTable) {
  SlipDesk d;
  // Slip 1 closed ("X"): locked for every user below level 3.
  Slip closed = production::newSlip({}, kDay);
  closed.CTarih = closed.GTarih = kDay;
  closed.Makine = "PLN";
  closed.EdOnay = "X";
  closed.produced.groups.resize(1);
  closed.produced.groups[0].GrupKodu = "LAMEL";
  production::saveSlip(d.c(), closed, "TEST", "YTL");
  ASSERT_EQ(closed.ENo, 1);

  using Press = void (TFabImGiris::*)();
  const struct {
    const char* rights;
    bool periodClosed;
    bool onClosedSlip;
    Press press;
    QStringList said;
    QString opened;  // the next window the press opens, when it goes on
  } cases[] = {
      {"3313", false, false, &TFabImGiris::YeniButClick, {slipmsg::refused}, {}},
      {"3313", false, false, &TFabImGiris::ButOkuClick, {slipmsg::refused}, {}},
      {"3323", false, false, &TFabImGiris::ButOkuClick, {}, "TEvrak_No"},
      {"3313", false, false, &TFabImGiris::But_DepoMevcutClick, {slipmsg::refused}, {}},
      {"3333", true, false, &TFabImGiris::ButKaydetClick, {slipmsg::periodClosed}, {}},
      {"2333", false, true, &TFabImGiris::ButKaydetClick, {slipmsg::locked}, {}},
      {"3313", false, true, &TFabImGiris::DBGrid3DblClick, {slipmsg::refused}, {}},
      {"3323", false, true, &TFabImGiris::DBGrid3DblClick, {}, "TUrunBilgi"},
      {"3323",
       false,
       false,
       &TFabImGiris::ButKaydetClick,
       {"\"CTarih\": " + slipmsg::incomplete},
       {}},
      {"3333", true, true, &TFabImGiris::But_SilClick, {slipmsg::periodClosed}, {}},
      {"2333", false, true, &TFabImGiris::But_SilClick, {slipmsg::locked}, {}},
      {"3322", false, true, &TFabImGiris::But_SilClick, {slipmsg::refused}, {}},
      {"3333", false, true, &TFabImGiris::But_SilClick, {slipmsg::confirmDelete}, {}},
      // Without a number there is nothing to delete, whoever asks.
      {"3313", false, false, &TFabImGiris::But_SilClick, {}, {}},
  };
  TDM& dm = *d.shell.dm;
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.rights) + (k.periodClosed ? " closed period" : "") +
                 (k.onClosedSlip ? " closed slip" : "") + " " + k.said.join(' ').toStdString());
    dm.rights = "3333333333000000";
    dm.periodClosed = 0;
    ASSERT_TRUE(d.show(k.onClosedSlip ? 1 : 0));
    ASSERT_EQ(d.w->locked(), k.onClosedSlip);
    dm.rights = k.rights;
    dm.periodClosed = k.periodClosed ? 1 : 0;
    (d.w->*k.press)();
    EXPECT_EQ(d.shell.ui.texts(), k.said);
    for (const auto& m : d.shell.ui.messages) {
      if (m.text != slipmsg::confirmDelete && !m.text.endsWith(slipmsg::incomplete)) {
        EXPECT_EQ(m.caption, "U Y A R I");
      }
    }
    EXPECT_EQ(d.shell.ui.opened.value(0), k.opened);
  }
  // The question answered No: the slip stays.
  EXPECT_EQ(d.c().scalar("SELECT COUNT(*) FROM tlvks WHERE EvrakNo = 1").toInt(), 1);

  // Without production rights the window does not open at all.
  dm.rights = "3303333333000000";
  EXPECT_FALSE(d.w->FormShow());
}

TEST(SlipScreen, GroupRowsKeepTheirLinesAndComeOnceAHalf) {
  SlipDesk d;
  ASSERT_TRUE(d.show());
  d.addGroup(kConsumed, "KERESTE");
  d.addLine(kConsumed, "K0001", "6");
  d.addLine(kConsumed, "K0002", "4");
  // The group's quantity is the sum of its lines: 6 × 0.5 + 4 × 0.25.
  EXPECT_DOUBLE_EQ(d.half(kConsumed).groups[0].Miktar, 4);
  EXPECT_EQ(d.w->DBGrid1->model()->index(0, 1).data().toString(), "4,000");
  EXPECT_EQ(d.w->DBGrid2->model()->rowCount(), 2);

  // A typed text that is no number leaves the pieces as they were.
  d.shell.ui.clear();
  EXPECT_FALSE(d.type(kConsumed, "dört"));
  EXPECT_EQ(d.shell.ui.messages.size(), 1u);
  EXPECT_DOUBLE_EQ(d.half(kConsumed).groups[0].Miktar, 4);

  // The group under its lines: refused before the chooser opens.
  d.shell.ui.clear();
  d.w->DBGrid1DblClick();
  EXPECT_EQ(d.shell.ui.texts(), QStringList{slipmsg::linesFirst});
  EXPECT_EQ(d.shell.ui.messages[0].caption, "H A T A");
  EXPECT_FALSE(d.shell.ui.opened.contains("TUrunBilgi"));

  // A group twice in one half would count its lines twice; the other half may hold it.
  d.shell.ui.clear();
  d.addGroup(kConsumed, "KERESTE");
  EXPECT_EQ(d.shell.ui.texts(), QStringList{slipmsg::groupTwice});
  EXPECT_EQ(d.half(kConsumed).groups.size(), 1u);
  d.addGroup(kProduced, "KERESTE");
  EXPECT_EQ(d.half(kProduced).groups.size(), 1u);

  // Each group's lines under it; a group deleted takes its lines with it.
  d.addGroup(kConsumed, "LAMEL");
  d.addLine(kConsumed, "L-1", "1");
  EXPECT_EQ(d.w->DBGrid2->model()->rowCount(), 1);
  d.w->selectGroup(kConsumed, 0);
  EXPECT_EQ(d.w->DBGrid2->model()->rowCount(), 2);
  d.w->deleteGroup(kConsumed);
  ASSERT_EQ(d.half(kConsumed).groups.size(), 1u);
  EXPECT_EQ(d.half(kConsumed).groups[0].GrupKodu, "LAMEL");
  ASSERT_EQ(d.half(kConsumed).lines.size(), 1u);
  EXPECT_EQ(d.half(kConsumed).lines[0].UrunKodu, "L-1");
  EXPECT_EQ(d.w->DBGrid2->model()->rowCount(), 1);
  EXPECT_EQ(d.half(kProduced).groups.size(), 1u);  // the other half untouched
}

TEST(SlipScreen, DepotChooserAddsOnlyPiecesThatWereSummed) {
  SlipDesk d;
  test::addDepot(d.c(), "KERESTE", "K0001", 90, 10, 0);
  test::addDepot(d.c(), "KERESTE", "K0002", 90, 8, 0);
  ASSERT_TRUE(d.show());
  d.addGroup(kConsumed, "KERESTE");
  d.w->But_DepoMevcutClick();  // no consumption date yet
  EXPECT_FALSE(d.shell.ui.opened.contains("TImDepSec"));

  test::answerDatePicker(d.shell, kDay);
  d.w->CTarihClick();
  QString shownTotal;
  d.shell.ui.onExec("TImDepSec", [&](QDialog* dialog) {
    auto* s = static_cast<TImDepSec*>(dialog);
    shownTotal = s->MAToplam->text();
    QAbstractItemModel* m = s->DBGrid1->model();
    m->setData(m->index(0, TImDepSec::kCikAdColumn), "4", Qt::EditRole);
    s->ButAktarClick();  // typed, not summed yet
    s->ButYenileClick();
    s->ButAktarClick();
  });
  d.w->But_DepoMevcutClick();
  EXPECT_EQ(shownTotal, "7,000");  // 10 × 0.5 + 8 × 0.25
  EXPECT_EQ(d.shell.ui.texts(), QStringList{slipmsg::noPieces});
  ASSERT_EQ(d.half(kConsumed).lines.size(), 1u);
  const SlipLine& l = d.half(kConsumed).lines[0];
  EXPECT_EQ(l.UrunKodu, "K0001");
  EXPECT_DOUBLE_EQ(l.Adet, 4);
  EXPECT_EQ(l.Tarih, kDay);
  EXPECT_EQ(l.Onay, "E");
  EXPECT_DOUBLE_EQ(d.half(kConsumed).groups[0].Miktar, 2);

  // A group with lines already: the chooser stays shut.
  d.shell.ui.clear();
  d.w->But_DepoMevcutClick();
  EXPECT_TRUE(d.shell.ui.opened.isEmpty());
}

TEST(SlipScreen, SavedSlipKeepsItsNumberReadsBackEqualAndAFailedSaveKeepsTheScreen) {
  SlipDesk d;
  // Timber bought at 10.00: 4 m³ consumed are worth 40, over 4 m² of lamellas plus 2.50 a minute.
  test::addMovement(d.c(), "KERESTE", test::move("1", 90, 100, 0, 10, 0, kDay.addDays(-1)));
  ASSERT_TRUE(d.show());
  d.typeSlip();
  d.w->ButKaydetClick();
  EXPECT_TRUE(d.shell.ui.messages.empty()) << d.shell.ui.lastText().toStdString();
  const Slip saved = d.slip();
  EXPECT_EQ(saved.ENo, 1);
  EXPECT_EQ(d.w->ENo->text(), "1");
  EXPECT_EQ(d.w->EdOnay->text(), "1");
  EXPECT_DOUBLE_EQ(saved.consumed.groups[0].Fiyat, 10);
  EXPECT_DOUBLE_EQ(saved.produced.groups[0].Fiyat, 12.5);

  // Read back through "Fiş Oku": the same slip.
  d.w->YeniButClick();
  EXPECT_EQ(d.w->ENo->text(), "0");
  d.shell.ui.onExec("TEvrak_No", [](QDialog* dialog) {
    static_cast<TEvrak_No*>(dialog)->Ev_No->setText("1");
    dialog->accept();
  });
  d.w->ButOkuClick();
  const Slip& back = d.slip();
  EXPECT_EQ(back.ENo, 1);
  EXPECT_EQ(back.ETarih, saved.ETarih);
  EXPECT_EQ(back.CTarih, kDay);
  EXPECT_EQ(back.GTarih, kDay.addDays(1));
  EXPECT_EQ(back.Makine, "PLN");
  EXPECT_EQ(back.EdOnay, "1");
  EXPECT_EQ(back.EditIz1, "Açıklama 'bir'");
  EXPECT_EQ(back.Edit1, "Sipariş \"A\" <acil>");
  for (SlipSide side : {kConsumed, kProduced}) {
    const SlipHalf& was = side == kConsumed ? saved.consumed : saved.produced;
    const SlipHalf& now = d.half(side);
    ASSERT_EQ(now.groups.size(), was.groups.size());
    for (std::size_t i = 0; i < was.groups.size(); ++i) {
      EXPECT_EQ(now.groups[i].GrupKodu, was.groups[i].GrupKodu);
      EXPECT_DOUBLE_EQ(now.groups[i].Miktar, was.groups[i].Miktar);
      EXPECT_DOUBLE_EQ(now.groups[i].Fiyat, was.groups[i].Fiyat);
    }
    ASSERT_EQ(now.lines.size(), was.lines.size());
    for (std::size_t i = 0; i < was.lines.size(); ++i) {
      EXPECT_EQ(now.lines[i].UrunKodu, was.lines[i].UrunKodu);
      EXPECT_DOUBLE_EQ(now.lines[i].Adet, was.lines[i].Adet);
    }
  }

  // The stock panel's row of the slip opens it in the slip window.
  TAnaStok* stock = d.shell.program->anaStok;
  stock->openModeless();
  stock->showGroup("KERESTE");
  qint64 opened = 0;
  d.shell.ui.onExec("TFabImGiris", [&](QDialog*) { opened = d.slip().ENo; });
  for (int i = 0; i < static_cast<int>(stock->movements().size()); ++i) {
    if (stock->movements()[i].EvrakTip == "8") stock->selectRow(i);
  }
  stock->DBGrid2DblClick();
  EXPECT_EQ(opened, 1);

  // A save the server refuses: the message, the slip on the screen as typed, the stored one whole.
  d.c().exec(
      "CREATE TRIGGER kirik BEFORE INSERT ON tlvkd FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk dolu'");
  ASSERT_TRUE(d.show(1));
  ASSERT_TRUE(d.type(kConsumed, "8"));
  d.shell.ui.clear();
  d.w->ButKaydetClick();
  ASSERT_EQ(d.shell.ui.messages.size(), 1u);
  EXPECT_EQ(d.shell.ui.messages[0].caption, "H A T A");
  EXPECT_TRUE(d.shell.ui.lastText().contains("disk dolu")) << d.shell.ui.lastText().toStdString();
  EXPECT_DOUBLE_EQ(d.half(kConsumed).lines[0].Adet, 8);
  EXPECT_EQ(d.w->ENo->text(), "1");
  EXPECT_EQ(test::rowsOf(d.c(),
                         "SELECT UrunKodu, Cikis FROM tlvkd WHERE EvrakNo = 1 AND Cikis > 0 "
                         "ORDER BY Sira"),
            (QStringList{"K0001|6", "K0002|4"}));
}

TEST(SlipScreen, ReportFileOfASavedSlipByteForByte) {
  SlipDesk d;
  ASSERT_TRUE(d.show());
  d.typeSlip();
  d.w->ButKaydetClick();
  ASSERT_EQ(d.slip().ENo, 1);
  QTemporaryDir dir;
  const QString path = dir.filePath("fis.xls");
  d.shell.ui.saveNames = {path};
  d.w->But_ExcelClick();
  EXPECT_EQ(d.shell.ui.savedDefaultName, "IImalatFisi_1.xls");
  EXPECT_EQ(d.shell.ui.openedFiles, QStringList{path});
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  QFile expected(QStringLiteral(TOLVEK_TESTS_DIR "/production/expected/slip.xls"));
  ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), expected.readAll());
}

TEST(SlipScreen, PrintedOnlyAfterThePrinterIsChosen) {
  SlipDesk d;
  ASSERT_TRUE(d.show());
  d.typeSlip();
  QTemporaryDir dir;
  d.shell.ui.previewPdf = dir.filePath("fis.pdf");
  d.shell.ui.printChoices = {false};
  d.w->ButYazClick();
  EXPECT_FALSE(QFile::exists(d.shell.ui.previewPdf));
  d.shell.ui.printChoices = {true};
  d.w->ButYazClick();
  const QStringList pages = test::pdfPages(d.shell.ui.previewPdf);
  ASSERT_EQ(pages.size(), 1);
  for (const char* s :
       {"İMALAT FİŞİ : 0 - 10.03.2026", "PLN", "Sayfa : 1", "İMALATA VERİLEN MALLAR : 10.03.2026",
        "İMAL EDİLEN MALLAR : 11.03.2026", "K0002", "L-1"}) {
    EXPECT_TRUE(pages[0].simplified().contains(QString::fromUtf8(s))) << s;
  }
}
