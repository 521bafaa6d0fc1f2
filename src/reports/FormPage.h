// Page layouts (the voucher, the purchase and sales forms, the dispatch instruction): texts,
// figures, rules and frames at millimetre positions inside the margins of a page.
#pragma once

#include <QPainter>
#include <QString>

class QPagedPaintDevice;

namespace tolvek {

class FormPage {
 public:
  // Begins painting on `device`, whose page layout is already set; `width` is the room between
  // the margins, in millimetres. The default face is Arial.
  FormPage(QPagedPaintDevice& device, double width);
  ~FormPage();
  FormPage(const FormPage&) = delete;
  FormPage& operator=(const FormPage&) = delete;

  double px(double mm) const { return mm * dpi_ / 25.4; }
  double width() const { return width_; }

  // A text from `left` up to `right` (the right margin when below 0): drawn smaller when it does
  // not fit, and cut short when it still does not.
  void text(double top, double left, const QString& text, int points = 10, bool bold = false,
            double right = -1);

  // A number, a date or a title ending at `left + width`: it shrinks to fit its place but is
  // never cut.
  void figure(double top, double left, double width, const QString& text, int points = 10,
              bool bold = false);

  // A horizontal rule `pixels` thick at 96 dots per inch.
  void rule(double top, double left, double width, int pixels);
  // The outline of a box, one pixel at 96 dots per inch.
  void frame(double top, double left, double width, double height);

  void newPage();

 private:
  void draw(double top, double left, double right, QString text, int points, bool bold,
            Qt::Alignment align, bool whole);

  QPagedPaintDevice& device_;
  QPainter painter_;
  double width_;
  int dpi_ = 72;
};

}  // namespace tolvek
