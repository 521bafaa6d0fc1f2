#include "reports/FormPage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>
#include <algorithm>

#include "data/Errors.h"

namespace tolvek {

namespace {
// A text that does not fit its place is drawn smaller, down to this size, before it is cut short.
constexpr double kSmallest = 6;
}  // namespace

FormPage::FormPage(QPagedPaintDevice& device, double width) : device_(device), width_(width) {
  if (!painter_.begin(&device_)) throw Failure(QStringLiteral("Yazdırma başlatılamadı."));
  dpi_ = device_.logicalDpiX();
}

FormPage::~FormPage() {
  if (painter_.isActive()) painter_.end();
}

void FormPage::text(double top, double left, const QString& text, int points, bool bold,
                    double right) {
  draw(top, left, right < 0 ? width_ : right, text, points, bold, Qt::AlignLeft, false);
}

void FormPage::figure(double top, double left, double width, const QString& text, int points,
                      bool bold) {
  draw(top, left, left + width, text, points, bold, Qt::AlignRight, true);
}

void FormPage::rule(double top, double left, double width, int pixels) {
  QPen pen(Qt::black);
  pen.setWidthF(pixels * dpi_ / 96.0);
  painter_.setPen(pen);
  painter_.drawLine(QPointF(px(left), px(top)), QPointF(px(left + width), px(top)));
}

void FormPage::frame(double top, double left, double width, double height) {
  QPen pen(Qt::black);
  pen.setWidthF(dpi_ / 96.0);
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRectF(px(left), px(top), px(width), px(height)));
}

void FormPage::newPage() { device_.newPage(); }

void FormPage::draw(double top, double left, double right, QString text, int points, bool bold,
                    Qt::Alignment align, bool whole) {
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(points);
  f.setBold(bold);
  const double room = px(right - left);
  auto width = [&] { return QFontMetricsF(f, &device_).horizontalAdvance(text); };
  // Long names and addresses, and the largest amounts, stay inside their place on the form and
  // inside the margins: smaller first, and a text that is still too long loses its end.
  const double smallest = whole ? 1.0 : kSmallest;
  for (double size = points; width() > room && size > smallest;) {
    size = std::max(smallest, std::min(size - 0.25, size * room / width()));
    f.setPointSizeF(size);
  }
  if (!whole && width() > room) {
    text = QFontMetricsF(f, &device_).elidedText(text, Qt::ElideRight, room);
  }
  painter_.setFont(f);
  painter_.drawText(QRectF(px(left), px(top), room, px(12)),
                    Qt::AlignTop | Qt::TextSingleLine | align, text);
}

}  // namespace tolvek
