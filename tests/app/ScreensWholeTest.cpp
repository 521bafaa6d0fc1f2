// Every window at its default size, as a new clerk first sees it with the longest names, addresses
// and amounts the tables hold: no label, button, field, column header or cell cut short, every
// grid's columns in view, and no word of the toolkit's English dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTableView>

#include "accounts/Account.h"
#include "accounts/ChartReport.h"
#include "accounts/screens/TDevir.h"
#include "accounts/screens/TFormMhr.h"
#include "accounts/screens/THesapPlan.h"
#include "app/Company.h"
#include "app/screens/TBrDateForm.h"
#include "app/screens/TEvrak_No.h"
#include "app/screens/TKimlikGir.h"
#include "app/screens/TMainForm.h"
#include "app/screens/TServerAdres.h"
#include "data/DocumentCounter.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "production/Slip.h"
#include "production/screens/TFabImGiris.h"
#include "rates/ExchangeReport.h"
#include "rates/Rates.h"
#include "rates/screens/AnalysisParameters.h"
#include "rates/screens/TKurGiris.h"
#include "reports/screens/TReportForm.h"
#include "stock/Catalogue.h"
#include "stock/StockOpening.h"
#include "stock/screens/TDepoGor.h"
#include "stock/screens/TDetayBilgi.h"
#include "stock/screens/TGrupDevir.h"
#include "stock/screens/TSecme.h"
#include "stock/screens/TUrunGrup.h"
#include "support/Builders.h"
#include "support/Shell.h"
#include "ui/TextTableModel.h"
#include "ui/Widgets.h"
#include "vouchers/Voucher.h"
#include "vouchers/screens/TDekont.h"

using namespace tolvek;

namespace {

// Forty characters each: the widest the name columns hold, in the capitals firms write them in.
const QString kCompany = QStringLiteral("ÖZGÜNEŞ MAKİNA İNŞAAT TAAHHÜT SAN.VE TİC");
// Used wherever the firm stores a name or description: the account, the group and the product.
const QString kAccount = QStringLiteral("ÇAĞDAŞ GÜVEN ŞİRKETİ ÖDEME İŞLEMLERİ A.Ş");
const QString kAddress = QStringLiteral("Organize Sanayi Bölgesi 12. Cadde No:145");
const QString kEmail = QStringLiteral("muhasebe.finans@ozgunesmakina-insaat.com");
const QString kNote = QStringLiteral("Ocak ayı kira ödemesi ve depozito farkı.");
// Used for the account, the address card's code and group fields, and the group's Firma and
// HesTip.
const QString kCode = QStringLiteral("320.0010.001");
const QString kUser = QStringLiteral("MUHASEBE.ŞEFİ.12");
const QString kGroup = QStringLiteral("PARKE.MEŞE.LAMİNE.10");
// Twelve whole digits and two decimals, used for the voucher, the account opening and the group
// price.
const double kAmount = 123456789012.34;
// Four decimals. It is the voucher's debit rate and each of the six values of the day's rate
// record.
const double kRate = 45678.1234;

// Words of the toolkit's own buttons and dialogs, which show when a caption was left in English.
// "No" is also Turkish (short for "numara": "Vergi No"), so it counts only as a whole caption.
struct EnglishWord {
  const char* word;
  // Words marked so are flagged only when a button's whole caption is the word. In any other text
  // they are not flagged.
  bool alsoTurkish = false;
};
// Matched case-sensitively as whole words, so "Opening" does not count as "Open".
const EnglishWord kEnglish[] = {{"Cancel"}, {"OK"},       {"Folder"}, {"Save"},     {"Open"},
                                {"Yes"},    {"No", true}, {"Close"},  {"Apply"},    {"Print"},
                                {"Help"},   {"Discard"},  {"Reset"},  {"Abort"},    {"Retry"},
                                {"Ignore"}, {"Preview"},  {"File"},   {"Directory"}};

// Drops each '&' not followed by another '&'. For example, "&Cancel" gives "Cancel" and "A && B"
// gives "A & B", matching what the widget draws.
QString withoutMnemonic(QString text) {
  text.replace(QRegularExpression(QStringLiteral("&(?!&)")), QString());
  return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Checks one shown window. The constructor walks the widgets and fills problems, so the window
// must already be shown with its events processed, as showAndInspect does; only then are the sizes
// read the laid-out ones.
class Inspection {
 public:
  explicit Inspection(QWidget* window) : window_(window) {
    english(window, window->windowTitle(), false);
    for (QWidget* w : window->findChildren<QWidget*>()) {
      // Widgets hidden within the window are skipped, since the clerk cannot see them.
      if (!w->isVisibleTo(window)) continue;
      english(w, w->toolTip(), false);
      // The casts are independent, so a widget matching more than one type is checked by each
      // matching step.
      if (auto* l = qobject_cast<QLabel*>(w)) label(l);
      if (auto* b = qobject_cast<QAbstractButton*>(w)) button(b);
      if (auto* g = qobject_cast<QGroupBox*>(w)) group(g);
      if (auto* e = qobject_cast<QLineEdit*>(w)) edit(e);
      if (auto* t = qobject_cast<QTableView*>(w)) grid(t);
      if (auto* l = qobject_cast<QListWidget*>(w)) list(l);
    }
  }
  // One line per cut text or English word, each starting with the window's objectName.
  QStringList problems;

 private:
  // Records a problem only when need exceeds room, so text exactly as wide as its room passes.
  void cut(const QWidget* w, const QString& what, const QString& text, int need, int room) {
    if (need <= room) return;
    problems << QStringLiteral("%1 %2 %3 \"%4\": needs %5 px, has %6")
                    .arg(window_->objectName(), what, w->objectName(), text)
                    .arg(need)
                    .arg(room);
  }

  // A button caption equal to a word after trimming is flagged, "No" included. Otherwise a word
  // counts only when it is not marked alsoTurkish and stands as a whole word. So a label "Vergi
  // No" passes and a button "No" is flagged.
  void english(const QWidget* w, const QString& text, bool wholeCaption) {
    for (const EnglishWord& e : kEnglish) {
      const QString word = QString::fromLatin1(e.word);
      const bool found =
          wholeCaption && text.trimmed() == word
              ? true
              : !e.alsoTurkish &&
                    text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word)));
      if (found) {
        problems << QStringLiteral("%1 %2: English \"%3\" in \"%4\"")
                        .arg(window_->objectName(), w->objectName(), word, text);
      }
    }
  }

  void label(const QLabel* l) {
    // Wrapped and rich-text labels do not lay out as one line of plain text, so a single width
    // measure does not apply to them.
    if (l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText) return;
    // A label with a buddy draws its mnemonic as an underline, not as '&', so it is measured
    // without the '&'. A label without a buddy is measured as its text stands.
    const QString text = l->buddy() ? withoutMnemonic(l->text()) : l->text();
    english(l, text, false);
    // QLabel's own text area: the contents less the margin and, when framed, half an 'x'.
    int room = l->contentsRect().width() - 2 * l->margin();
    // The half 'x' comes off only with the default indent, which indent() reports as a negative
    // value.
    if (l->indent() < 0 && l->frameWidth() > 0) {
      room -= l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    }
    cut(l, QStringLiteral("label"), text, l->fontMetrics().horizontalAdvance(text), room);
  }

  void button(const QAbstractButton* b) {
    if (b->text().isEmpty()) return;
    // Buttons are checked with wholeCaption true, so a caption of just "No" is flagged.
    english(b, withoutMnemonic(b->text()), true);
    QStyleOptionButton option;
    option.initFrom(b);
    // The raw text, '&' included, as the style sees it when drawing the button.
    option.text = b->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    // The style may give default and auto-default push buttons a wider frame, so the features are
    // set to match this button.
    if (auto* push = qobject_cast<const QPushButton*>(b)) {
      if (push->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
      if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    } else if (qobject_cast<const QCheckBox*>(b)) {
      contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(b)) {
      contents = QStyle::SE_RadioButtonContents;
    } else {
      return;  // the toolkit's own buttons inside its widgets
    }
    const int room = b->style()->subElementRect(contents, &option, b).width();
    // TextShowMnemonic measures the caption as drawn: a single '&' takes no width and "&&" counts
    // as one '&'.
    const int need = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
    cut(b, QStringLiteral("button"), b->text(), need, room);
  }

  void group(const QGroupBox* g) {
    if (g->title().isEmpty()) return;
    english(g, g->title(), false);
    // The group box's minimum size hint, which covers its title, is compared with its actual
    // width.
    cut(g, QStringLiteral("group"), g->title(), g->minimumSizeHint().width(), g->width());
  }

  void edit(const QLineEdit* e) {
    // Password and other non-normal echo modes show characters other than text(), so they are not
    // measured.
    if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return;
    // The text area QLineEdit paints in: the style's contents less its two-pixel margins.
    QStyleOptionFrame option;
    option.initFrom(e);
    option.rect = e->rect();
    option.lineWidth =
        e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
    option.features = QStyleOptionFrame::None;
    // Margins the program set on the field come off the room, as well as the style's own.
    const QMargins margins = e->textMargins();
    const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e).width() -
                     margins.left() - margins.right() - 4;
    cut(e, QStringLiteral("field"), e->text(), e->fontMetrics().horizontalAdvance(e->text()), room);
  }

  // The horizontal padding an item view puts around a cell's text: twice the focus frame margin
  // plus one. A metric of 2 gives 6 pixels.
  int itemMargins(const QWidget* w) const {
    return 2 * (w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1);
  }

  void grid(const QTableView* t) {
    const QAbstractItemModel* m = t->model();
    const QHeaderView* h = t->horizontalHeader();
    // Without a model or a visible header there are no captions or cells to measure.
    if (!m || h->isHidden()) return;
    // Qt measures and draws the captions of selected columns in bold.
    QFont bold = h->font();
    bold.setBold(true);
    const QFontMetrics captions(bold);
    // The header margin counted on both sides of each caption.
    const int headerMargins = 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int c = 0; c < m->columnCount(); ++c) {
      if (t->isColumnHidden(c)) continue;
      const QString caption = m->headerData(c, Qt::Horizontal).toString();
      english(t, caption, false);
      // A caption must fit its section at bold width, so selecting the column cannot cut it.
      cut(t, QStringLiteral("header"), caption, captions.horizontalAdvance(caption) + headerMargins,
          h->sectionSize(c));
      // The section's right edge must lie within the viewport. A section starting at 100 px with
      // width 80 needs 180 px.
      cut(t, QStringLiteral("column in view"), caption,
          h->sectionViewportPosition(c) + h->sectionSize(c), t->viewport()->width());
      // At most the first 100 rows of each column are measured.
      for (int r = 0; r < std::min(m->rowCount(), 100); ++r) {
        const QString text = m->index(r, c).data().toString();
        // When grid lines are shown, the line takes one pixel from the column's room.
        cut(t, QStringLiteral("cell"), text,
            t->fontMetrics().horizontalAdvance(text) + itemMargins(t),
            t->columnWidth(c) - (t->showGrid() ? 1 : 0));
      }
    }
  }

  void list(const QListWidget* l) {
    for (int i = 0; i < l->count(); ++i) {
      const QString text = l->item(i)->text();
      // Each item's text plus the item margins is measured against the list's viewport width.
      cut(l, QStringLiteral("list item"), text,
          l->fontMetrics().horizontalAdvance(text) + itemMargins(l), l->viewport()->width());
    }
  }

  // Used only for the objectName at the head of each problem line.
  QWidget* window_;
};

// A firm whose every shown text is as long as its column allows, with a voucher, an opening
// balance, rates and an address card to show.
struct LongFirm {
  // shell is a data member, so it is constructed before this body runs and can be used here.
  LongFirm() {
    Connection& c = shell.connection();
    Company firm;
    firm.FIRMAADI = kCompany;
    // One address text fills all of these fields.
    firm.ADRES1 = firm.ADRES2 = firm.MUHASEBE = firm.KURLAR = firm.ADRES = kAddress;
    firm.SEHIR = QStringLiteral("Büyükçekmece İstanbu");
    firm.POSTA = QStringLiteral("345000");
    firm.ULKE = QStringLiteral("Türkiye Cumhur");
    firm.VERGIDA = firm.SIGORTAD = QStringLiteral("Büyük Mükellefler VD");
    firm.VERGINO = firm.SIGORTAN = QStringLiteral("1234567890123456");
    firm.TELEFON1 = firm.TELEFON2 = firm.FAX = QStringLiteral("+90 212 555 9999");
    firm.EMAIL = kEmail;
    // The first day of the current year. The firm's date and the account and stock openings use
    // it.
    firm.Tarih = QDate(QDate::currentDate().year(), 1, 1);
    firm.KSTUT = firm.KSMK = 2;
    firm.stokdvz = QStringLiteral("YTL");
    company::insert(c, firm);
    test::addAccount(c, kCode, kAccount, QStringLiteral("USD"), QStringLiteral("KRT001"));
    test::addAccount(c, QStringLiteral("100.01"), QStringLiteral("Merkez Kasa"),
                     QStringLiteral("YTL"));

    // Ten days before today. The voucher, the rate record, the selection request and the slip use
    // it, and the report parameters end one day after it.
    day = QDate::currentDate().addDays(-10);
    Voucher v;
    // The number is kept so that fill can load this voucher into TDekont.
    v.number = voucher = takeNextNumber(c);
    v.date = v.valueDate = day;
    v.kind = QStringLiteral("M");
    // The debit side is in USD at kRate and the credit side in YTL at rate 1, both for kAmount.
    v.debit = {kCode, kAccount, QStringLiteral("USD"), kRate, kAmount};
    v.credit = {QStringLiteral("100.01"), QStringLiteral("Merkez Kasa"), QStringLiteral("YTL"), 1,
                kAmount};
    v.explanations = {kNote, kNote, kNote, kNote, kNote};
    vouchers::save(c, v, QStringLiteral("TEST"));
    accounts::saveOpening(c, {kCode, QStringLiteral("USD"), firm.Tarih, Side::Debit, kAmount},
                          QStringLiteral("TEST"));
    rates::save(c, {day, QStringLiteral("USD"), kRate, kRate, kRate, kRate, kRate, kRate});

    AddressCard card;
    for (const AddressField& f : addressFields()) {
      // Each address field gets kAddress cut to its tlvkf column width, written through the member
      // pointer. A column 20 wide gets the first 20 characters.
      card.*f.member = kAddress.left(schema::width(QStringLiteral("tlvkf"), f.column));
    }
    card.KARTON = card.GRUP1 = card.GRUP2 = card.GRUP3 = card.REF = kCode;
    card.ADI = kCompany;
    card.EMAIL = kEmail;
    accounts::insertCard(c, card);

    Group group;
    group.GrupKodu = kGroup;
    group.Tanim = kAccount;
    group.Firma = kCode;
    group.HesTip = kCode;
    group.Tm1 = group.Tm2 = group.Tm3 = stock::kLargestWhole;
    group.KDV = 999;
    group.Fiyat = kAmount;
    stock::saveGroup(c, group);
    stock::saveProduct(c, {kGroup, QStringLiteral("ÇĞÖŞÜİ.0123456789.ÇĞÖŞÜ"), kAccount,
                           double(stock::kLargestWhole), 99999999.9999});
    // Its opening: pieces that bring the depot total to the largest amount the figures hold.
    stock::saveOpening(c, {kGroup,
                           firm.Tarih,
                           999999999.99,
                           999999999.999,
                           {{QStringLiteral("ÇĞÖŞÜİ.0123456789.ÇĞÖŞÜ"), 1, 9999}}});

    shell.addUser(kUser, QStringLiteral("x"), QStringLiteral("3333333333000000"));
    // gtest's fatal assertions cannot be used in a constructor, so a failed login is only recorded
    // and the test carries on.
    EXPECT_TRUE(shell.loginAs(QStringLiteral("3333333333000000")));
  }

  // Puts a screen's widest texts in it before it is shown, as the clerk's way there would.
  void fill(Screen* s) {
    Program& p = *shell.program;
    const QString name = s->objectName();
    if (name == QLatin1String("TDevir")) p.devir->open(kCode);
    // Puts in the number of the voucher saved in the constructor.
    if (name == QLatin1String("TDekont")) p.dekont->ENo->setText(QString::number(voucher));
    if (name == QLatin1String("TServerAdres")) p.serverAdres->fill();
    if (name == QLatin1String("TEvrak_No")) p.evrakNo->Ev_No->setText(QStringLiteral("123456789"));
    if (name == QLatin1String("TKimlikGir")) {
      p.kimlikGir->EditAd->setText(kUser);
      p.kimlikGir->EDonem->setText(QStringLiteral("2026"));
      p.kimlikGir->EKodu->setText(QStringLiteral("01"));
    }
    if (name == QLatin1String("TBrDateForm")) p.dateForm->setDate(QDate(2026, 8, 31));
    if (name == QLatin1String("TDetayBilgi")) p.detayBilgi->UrunTan->setText(kGroup);
    if (name == QLatin1String("TDepoGor")) p.depoGor->GrKodu->setText(kGroup);
    if (name == QLatin1String("TSecme")) {
      p.secme->setRequest(999999999, kGroup, 999999999.999, day);
      p.secme->TalNo->setValue(999999999);
    }
    // Saves a slip with one consumed and one produced line, and requestedSlip points the screen to
    // it. afterShow sets it back to 0.
    if (name == QLatin1String("TFabImGiris")) {
      Slip slip;
      slip.ETarih = slip.CTarih = slip.GTarih = day;
      slip.Makine = QStringLiteral("ÇĞÜ");
      slip.EditIz1 = slip.EditIz2 = slip.Edit1 = slip.Edit2 = slip.Edit3 = kNote;
      slip.Edit4 = kNote.left(20);
      for (SlipHalf* half : {&slip.consumed, &slip.produced}) {
        half->groups.resize(1);
        half->groups[0].GrupKodu = kGroup;
        SlipLine line;
        line.GrupKodu = kGroup;
        line.UrunKodu = QStringLiteral("ÇĞÖŞÜİ.0123456789.ÇĞÖŞÜ");
        line.Adet = 9999;
        half->lines = {line};
      }
      production::saveSlip(shell.connection(), slip, kUser, QStringLiteral("YTL"));
      p.dm().requestedSlip = slip.ENo;
    }
    // Both screens are AnalysisParameters, so one cast serves them.
    if (name == QLatin1String("TKurFPrm") || name == QLatin1String("TVadePrm")) {
      auto* prm = static_cast<AnalysisParameters*>(s);
      prm->Hesap1->setText(kCode);
      prm->LAdi->setText(kAccount);
      prm->LDvz->setText(QStringLiteral("USD"));
    }
    // These two screens read their parameters from p.dm().report. The last date is one day after
    // the voucher's day.
    if (name == QLatin1String("TKurFCar") || name == QLatin1String("TVadeCar")) {
      ReportParams& r = p.dm().report;
      r.account = kCode;
      r.firstDate = QDate(2026, 1, 1);
      r.lastDate = day.addDays(1);
      r.rate = 99.99;
    }
    if (name == QLatin1String("TGrupDevir")) {
      p.grupDevir->GrKodu->setText(kGroup);
      p.grupDevir->GrTanim->setText(kAccount);
      p.grupDevir->GFiyat->setValue(999999999.99);
      p.grupDevir->GToplam->setValue(999999999.999);
    }
  }

  // What a screen shows once its show step has run and the clerk went to the long account.
  void afterShow(Screen* s) {
    Program& p = *shell.program;
    const QString name = s->objectName();
    if (name == QLatin1String("TFormMhr")) {
      // Selects the index whose account code is kCode. If more than one matched, the last would
      // stay selected.
      for (int i = 0; i < static_cast<int>(p.formMhr->accounts().size()); ++i) {
        if (p.formMhr->accounts()[i].account.HESAPKOD == kCode) p.formMhr->selectAccount(i);
      }
      p.formMhr->Refresh();  // the first account's statement waits for a move
      EXPECT_GE(p.formMhr->rows().size(), 1u) << "the voucher's row in the statement";
    }
    if (name == QLatin1String("THesapPlan")) {
      // The first pass loads kCode and saves it. The second pass loads it again, so the screen
      // shows the saved account.
      for (int twice = 0; twice < 2; ++twice) {  // saved once, so that it says so below
        p.hesapPlan->HesKod->setText(kCode);
        p.hesapPlan->HesKodExit();
        if (twice == 0) p.hesapPlan->ButKayClick();
      }
    }
    // Loads the long group into the group screen, as leaving the code field would.
    if (name == QLatin1String("TUrunGrup")) {
      p.urunGrup->GrupKod->setText(kGroup);
      p.urunGrup->GrupKodExit();
    }
    if (name == QLatin1String("TFabImGiris")) {
      // Reset so that no later screen finds the slip requested.
      p.dm().requestedSlip = 0;
      EXPECT_EQ(p.fabImGiris->slip().consumed.lines.size(), 1u) << "the slip's line on the screen";
    }
    if (name == QLatin1String("TKurGiris")) {
      // The date is written in fmt::shortDate form, so that Load reads the rates saved for that
      // day.
      p.kurGiris->GTarih->setText(fmt::shortDate(day));
      p.kurGiris->Load();
    }
  }

  // Constructed before day and voucher, and before the constructor body that fills the database
  // through it.
  test::Shell shell;
  QDate day;
  qint64 voucher = 0;
};

// Shows the window and lets pending events run, so layouts and sizes settle. It then inspects the
// window, checks that it fits the bound below and hides it again.
QStringList showAndInspect(QWidget* window) {
  window->show();
  QApplication::processEvents();
  QStringList problems = Inspection(window).problems;
  // The whole window on the screen the clerks work at.
  if (window->width() > 1600 || window->height() > 960) {
    problems << QStringLiteral("%1 opens at %2x%3, larger than the screen")
                    .arg(window->objectName())
                    .arg(window->width())
                    .arg(window->height());
  }
  window->hide();
  return problems;
}

}  // namespace

// Builds the long firm, checks the main window, then takes each screen in p.screens() in turn.
// Each gets fill before its show step, afterShow after it, inspection while shown, and FormClose
// before the next.
TEST(ScreensWhole, EveryWindowShowsItsLongestTextsWholeAtItsDefaultSize) {
  LongFirm firm;
  Program& p = *firm.shell.program;
  QStringList problems;

  // ComPanel must put the firm's name into the main window's ComPanel before that window is
  // inspected.
  p.mainForm->runCommand(QStringLiteral("ComPanel"));  // the main window shows the firm's name
  ASSERT_EQ(p.mainForm->ComPanel->text(), kCompany);
  problems << showAndInspect(p.mainForm);

  // The three reports are given screens before the walk over p.screens().
  p.reportScreen(chartReport());
  p.reportScreen(exchangeDifferenceReport());
  p.reportScreen(exchangeDueDifferenceReport());
  QStringList opened;
  for (Screen* s : p.screens()) {
    SCOPED_TRACE(s->objectName().toStdString());
    firm.fill(s);
    // FormShow returning false means the screen closed itself, which ends the test.
    ASSERT_TRUE(s->FormShow()) << "closed itself";
    firm.afterShow(s);
    opened << s->objectName();
    problems << showAndInspect(s);
    s->FormClose();
  }
  EXPECT_TRUE(firm.shell.ui.errors.isEmpty()) << firm.shell.ui.errors.join('\n').toStdString();
  // The names opened are printed when the count differs from 52.
  EXPECT_EQ(opened.size(), 52) << opened.join(' ').toStdString();
  // The problems of all windows are reported together, one per line.
  EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

// Each planted fault must be found exactly once.
TEST(ScreensWhole, TheInspectionSeesACutLabelAnEnglishCaptionAndAColumnOutOfView) {
  // A window made wrong on purpose, so that the test above cannot pass by seeing nothing.
  QDialog window;
  window.setObjectName(QStringLiteral("Bozuk"));
  auto* label = new QLabel(kAccount, &window);
  label->setObjectName(QStringLiteral("Etiket"));
  // Sixty pixels for a forty-character name, so the label is cut.
  label->setGeometry(0, 0, 60, 20);
  // "&Cancel" is read as "Cancel" once the '&' is dropped, so it matches as a whole caption.
  auto* button = new QPushButton(QStringLiteral("&Cancel"), &window);
  button->setObjectName(QStringLiteral("Dugme"));
  button->setGeometry(0, 30, 200, 30);
  TextTableModel model({QStringLiteral("Hesap Kodu"), kAccount});
  model.setRows({{kCode, kAccount}});
  auto* grid = new QTableView(&window);
  grid->setObjectName(QStringLiteral("Tablo"));
  grid->setModel(&model);
  // At 160 px, the kAccount column's caption and cell have no room, and that column lies past the
  // viewport.
  grid->setGeometry(0, 70, 160, 100);
  window.resize(300, 200);
  window.show();
  QApplication::processEvents();
  const QStringList problems = Inspection(&window).problems;
  const std::string all = problems.join('\n').toStdString();
  EXPECT_EQ(problems.filter("label Etiket").size(), 1) << all;
  EXPECT_EQ(problems.filter("English \"Cancel\"").size(), 1) << all;
  // The filters look for "Ç", the first letter of kAccount, so only that column's header, position
  // and cell count.
  EXPECT_EQ(problems.filter(QRegularExpression("header Tablo \"Ç")).size(), 1) << all;
  EXPECT_EQ(problems.filter(QRegularExpression("column in view Tablo \"Ç")).size(), 1) << all;
  EXPECT_EQ(problems.filter(QRegularExpression("cell Tablo \"Ç")).size(), 1) << all;
}
