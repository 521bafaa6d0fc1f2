// The printed forms of the document on screen, posted or not: the purchase document, the sales
// document or order, a sale's dispatch instruction, and the check list of an instruction. Drawn
// with the painter, as the print preview, the printer and a PDF file take them.
#pragma once

#include <QString>

#include "documents/Document.h"

class QPagedPaintDevice;

namespace tolvek {

namespace documents {

// The print job's title of the three forms, and of the check list.
inline const QString kFormJobTitle = QStringLiteral("Siparis Dokumu");
inline const QString kCheckListJobTitle = QStringLiteral("Evrak");

// What the forms print besides the document: the company's name.
struct PrintContext {
  QString companyName;
};

// The purchase or the sales form, by the document's side, on A4: title band on page 1, the
// column header on every page, one line per goods line, the totals as the screen's boxes show
// them after the last.
void printDocument(QPagedPaintDevice& device, const Document& d, const PrintContext& context);

// The dispatch instruction of the depot row `current` (its Sira): the depot rows of every line
// that carry it. Its dispatch date and approval say whether the instruction is sent.
void printInstruction(QPagedPaintDevice& device, const Document& d, const DocumentDepotRow& current,
                      const PrintContext& context);

// The check list of the instruction of the depot row `current` (rows of its Sira with a count
// above 0.0009), a subtotal after each group, on the page the printer dialog chose.
void printCheckList(QPagedPaintDevice& device, const Document& d, const DocumentDepotRow& current);

}  // namespace documents

}  // namespace tolvek
