/*
 * A modal date picker: a month calendar with its own navigation bar hidden, a head row of year and
 * month step buttons around a title, and OK and Cancel. Every change of the date ends in retitle,
 * whether it comes through setDate or through the calendar's selectionChanged. retitle keeps the
 * shown page and the title on the selected date's month. Callers set the date, open the dialog and
 * read date() once it is accepted.
 */
#include "app/screens/TBrDateForm.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Fit.h"

namespace tolvek {

// A fixed Turkish locale is used, not the default one, so the title is Turkish whatever the
// default locale is; the standalone month name is the form used on its own.
QString monthTitle(const QDate& date) {
  const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
  return turkish.standaloneMonthName(date.month(), QLocale::LongFormat) + QStringLiteral(", ") +
         QString::number(date.year());
}

TBrDateForm::TBrDateForm(Program& program)
    : Screen(program, QStringLiteral("TBrDateForm"), QStringLiteral("Takvim")) {
  setEnterKey(EnterKey::DefaultButton);
  auto button = [this](const char* name, const QString& text, const QString& hint) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    // With autoDefault off, only OK is the default button, so Enter does not press whichever step
    // button has focus.
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* prevYear = button("ButOnYil", QStringLiteral("<<"), QStringLiteral(" Önceki Yıl "));
  QPushButton* prevMonth =
      button("PrevMonthBtn", QStringLiteral("<"), QStringLiteral(" Önceki Ay "));
  QPushButton* nextMonth =
      button("NextMonthBtn", QStringLiteral(">"), QStringLiteral(" Sonraki Ay "));
  QPushButton* nextYear =
      button("BuySonYil", QStringLiteral(">>"), QStringLiteral(" Sonraki Yıl "));
  TitleLabel = new QLabel(this);
  TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
  TitleLabel->setAlignment(Qt::AlignCenter);
  auto* head = new QHBoxLayout;
  head->addWidget(prevYear);
  head->addWidget(prevMonth);
  head->addWidget(TitleLabel, 1);
  head->addWidget(nextMonth);
  head->addWidget(nextYear);

  Calendar1 = new QCalendarWidget(this);
  Calendar1->setObjectName(QStringLiteral("Calendar1"));
  // The built-in navigation bar is hidden; the head row's step buttons and TitleLabel take its
  // place.
  Calendar1->setNavigationBarVisible(false);
  Calendar1->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
  Calendar1->setFirstDayOfWeek(Qt::Monday);
  Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  connect(Calendar1, &QCalendarWidget::selectionChanged, this, &TBrDateForm::retitle);
  // Activating a day, by Enter or a double click, accepts the dialog just as OK does.
  connect(Calendar1, &QCalendarWidget::activated, this, &TBrDateForm::OkBtnClick);

  QPushButton* ok = button("OkBtn", QStringLiteral("&Tamam"), QString());
  ok->setDefault(true);
  QPushButton* cancel = button("CancelBtn", QStringLiteral("&Vazgeç"), QString());
  connect(prevYear, &QPushButton::clicked, this, &TBrDateForm::ButOnYilClick);
  connect(prevMonth, &QPushButton::clicked, this, &TBrDateForm::PrevMonthBtnClick);
  connect(nextMonth, &QPushButton::clicked, this, &TBrDateForm::NextMonthBtnClick);
  connect(nextYear, &QPushButton::clicked, this, &TBrDateForm::BuySonYilClick);
  connect(ok, &QPushButton::clicked, this, &TBrDateForm::OkBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* foot = new QHBoxLayout;
  foot->addStretch(1);
  foot->addWidget(ok);
  foot->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(Calendar1);
  layout->addLayout(foot);
  // Starting on today fills the title and the page before any caller sets a date.
  setDate(QDate::currentDate());
  fitWindow(this);
}

bool TBrDateForm::FormShow() {
  Calendar1->setFocus();
  return true;
}

void TBrDateForm::setDate(const QDate& date) {
  Calendar1->setSelectedDate(date);
  // The page is set explicitly as well, so the grid always shows the selected date's month.
  Calendar1->setCurrentPage(date.year(), date.month());
  retitle();
}

QDate TBrDateForm::date() const { return Calendar1->selectedDate(); }

// Years are added before months, and QDate clamps the day to the target month's length: 31 March
// stepped back one month becomes the last day of February.
void TBrDateForm::step(int months, int years) { setDate(date().addYears(years).addMonths(months)); }

void TBrDateForm::retitle() {
  const QDate d = date();
  // Arrow keys can move the selection into another month; the page follows it here, so the title
  // and the grid agree.
  if (d.month() != Calendar1->monthShown() || d.year() != Calendar1->yearShown()) {
    Calendar1->setCurrentPage(d.year(), d.month());
  }
  TitleLabel->setText(monthTitle(d));
}

}  // namespace tolvek
