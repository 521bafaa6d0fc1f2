#include "ui/Fit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "data/Format.h"

namespace tolvek {

namespace {

// QLineEdit keeps this many pixels free on each side of its text inside the style's contents
// rectangle; it is not exposed, but the text scrolls as soon as it does not fit within them.
constexpr int kLineEditMargin = 2;
// Room for the text cursor after the last character, so that a whole text never scrolls.
constexpr int kCursor = 2;
// A field with no maximum length of its own grows no wider than this many characters; longer
// texts scroll, as a clerk expects of a server address or a list of codes.
constexpr int kLongestField = 40;

// The width QLineEdit gives its text at its present size, as its own painting measures it.
int lineEditRoom(const QLineEdit* edit) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = edit->rect();
  option.lineWidth = edit->hasFrame()
                         ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                         : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  option.features = QStyleOptionFrame::None;
  const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  const QMargins text = edit->textMargins();
  return contents.width() - text.left() - text.right() - 2 * kLineEditMargin;
}

// The width QLabel gives its text at its present size: the contents less the margin and, for a
// framed label without an indent of its own, half an 'x' on the aligned side.
int labelRoom(const QLabel* label) {
  int room = label->contentsRect().width() - 2 * label->margin();
  int indent = label->indent();
  if (indent < 0 && label->frameWidth() > 0) {
    indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
  }
  if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight))) room -= indent;
  return room;
}

}  // namespace

QString nameSample(int chars) {
  static const QString capitals = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
  QString sample;
  for (int i = 0; i < chars; ++i) sample += capitals[i % capitals.size()];
  return sample;
}

QString amountSample(int decimals, int digits) {
  QString whole;
  for (int i = 0; i < digits; ++i) {
    if (i > 0 && (digits - i) % 3 == 0) whole += QLatin1Char('.');
    whole += QLatin1Char('9');
  }
  return decimals > 0 ? whole + QLatin1Char(',') + QString(decimals, QLatin1Char('9')) : whole;
}

QString dateSample() { return fmt::shortDate(QDate(2000, 12, 28)); }

void holdChars(QLineEdit* edit, int chars) {
  holdText(edit, nameSample(chars > 0 ? chars : std::min(edit->maxLength(), kLongestField)));
}

void holdText(QLineEdit* edit, const QString& sample) {
  const int chrome = edit->width() - lineEditRoom(edit);
  const int needed = edit->fontMetrics().horizontalAdvance(sample) + chrome + kCursor;
  edit->setMinimumWidth(std::max(edit->minimumWidth(), needed));
}

void holdText(QLabel* label, const QString& sample) {
  const int chrome = label->width() - labelRoom(label);
  const int needed = label->fontMetrics().horizontalAdvance(sample) + chrome;
  label->setMinimumWidth(std::max(label->minimumWidth(), needed));
}

void holdText(QListView* list, const QString& sample) {
  const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  const int needed = list->fontMetrics().horizontalAdvance(sample) + 2 * margin +
                     2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
  list->setMinimumWidth(std::max(list->minimumWidth(), needed));
}

FittedGrid::FittedGrid(QWidget* parent) : QTableView(parent) {}

void FittedGrid::fit(int stretch, const QStringList& widest, int rows) {
  fitted_ = true;
  stretch_ = stretch;
  widest_ = widest;
  rows_ = rows;
  horizontalHeader()->setStretchLastSection(false);
  refit();
  updateGeometry();
}

void FittedGrid::setModel(QAbstractItemModel* model) {
  // Connected after the header's own connections, so that the header has its new sections
  // before the columns are measured.
  QTableView::setModel(model);
  if (!model) return;
  connect(model, &QAbstractItemModel::modelReset, this, &FittedGrid::refit);
  connect(model, &QAbstractItemModel::layoutChanged, this, &FittedGrid::refit);
  connect(model, &QAbstractItemModel::rowsInserted, this, &FittedGrid::refit);
}

int FittedGrid::cellWidth(const QString& text) const {
  if (text.isEmpty()) return 0;
  // What the item delegate draws around a text, and the grid line.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return fontMetrics().horizontalAdvance(text) + 2 * margin + (showGrid() ? 1 : 0);
}

void FittedGrid::refit() {
  if (!fitted_ || !model()) return;
  // What resizeColumnToContents gives: the widest of the header and the rows it samples.
  natural_.assign(model()->columnCount(), 0);
  for (int c = 0; c < model()->columnCount(); ++c) {
    if (c != stretch_ && !isColumnHidden(c)) {
      natural_[c] = std::max(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c));
    }
  }
  spread();
}

void FittedGrid::spread() {
  if (!fitted_ || !model() || static_cast<int>(natural_.size()) != model()->columnCount()) return;
  std::vector<int> shown;
  int used = 0;
  for (int c = 0; c < model()->columnCount(); ++c) {
    if (c == stretch_ || isColumnHidden(c)) continue;
    shown.push_back(c);
    used += natural_[c];
  }
  const int spare = std::max(0, viewport()->width() - used);
  if (stretch_ >= 0 && stretch_ < model()->columnCount()) {
    for (int c : shown) setColumnWidth(c, natural_[c]);
    setColumnWidth(stretch_, std::max(horizontalHeader()->sectionSizeHint(stretch_), spare));
    return;
  }
  // Without a name among the columns the spare width is shared, so that no empty strip is left.
  for (size_t i = 0; i < shown.size(); ++i) {
    const int share = static_cast<int>(spare / shown.size());
    const int rest = i + 1 == shown.size() ? static_cast<int>(spare % shown.size()) : 0;
    setColumnWidth(shown[i], natural_[shown[i]] + share + rest);
  }
}

void FittedGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  spread();
}

QSize FittedGrid::sizeHint() const {
  QSize hint = QTableView::sizeHint();
  if (!fitted_ || !model()) return hint;
  const QHeaderView* header = horizontalHeader();
  const int columns = model()->columnCount();
  int width = 0;
  // A report's columns come with its first rows; until then the samples stand for them.
  for (int c = 0; c < std::max(columns, static_cast<int>(widest_.size())); ++c) {
    if (c >= columns) {
      width += cellWidth(widest_[c]);
      continue;
    }
    if (isColumnHidden(c)) continue;
    int w = std::max(header->sectionSizeHint(c), cellWidth(widest_.value(c)));
    if (c != stretch_ && c < static_cast<int>(natural_.size())) w = std::max(w, natural_[c]);
    width += w;
  }
  if (!verticalHeader()->isHidden()) {
    // Row numbers up to four digits.
    const int numbers = fontMetrics().horizontalAdvance(QStringLiteral("9999")) +
                        2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    width += std::max(verticalHeader()->sizeHint().width(), numbers);
  }
  const int frame = 2 * frameWidth();
  width += frame + verticalScrollBar()->sizeHint().width();
  const int height =
      header->sizeHint().height() + rows_ * verticalHeader()->defaultSectionSize() + frame;
  return {width, height};
}

void fitColumns(QTableView* grid, int stretch, const QStringList& widest, int rows) {
  auto* fitted = qobject_cast<FittedGrid*>(grid);
  Q_ASSERT_X(fitted, "fitColumns", "the grid was not made by readOnlyGrid");
  if (fitted) fitted->fit(stretch, widest, rows);
}

void fitWindow(QWidget* window) {
  window->ensurePolished();
  if (QLayout* layout = window->layout()) layout->activate();
  window->resize(window->sizeHint().expandedTo(window->minimumSizeHint()));
}

}  // namespace tolvek
