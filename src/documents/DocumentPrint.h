// The printed forms of the document on screen, posted or not: the purchase document, the sales
// document or order, a sale's dispatch instruction, and the check list of an instruction. Drawn
// with the painter on A4, as the print preview and a PDF file take them.
#pragma once

#include <QString>

#include "documents/Document.h"

class QPagedPaintDevice;

namespace tolvek {

namespace documents {

// What the forms print besides the document: the company's name, and the totals as the screen's
// boxes show them.
struct PrintContext {
  QString companyName;
};

// The purchase or the sales form, by the document's side: title band on page 1, the column
// header on every page, one line per goods line, the totals after the last.
void printDocument(QPagedPaintDevice& device, const Document& d, const PrintContext& context);

// The dispatch instruction `sira`: the depot rows of every line that carry it.
void printInstruction(QPagedPaintDevice& device, const Document& d, qint64 sira,
                      const PrintContext& context);

// The check list of instruction `sira` (rows with a count above 0.0009), a subtotal after each
// group.
void printCheckList(QPagedPaintDevice& device, const Document& d, qint64 sira);

}  // namespace documents

}  // namespace tolvek
