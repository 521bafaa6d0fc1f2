// Empty printed forms, so that the document screens link before the forms themselves arrive.
#include "documents/DocumentPrint.h"

namespace tolvek::documents {

void printDocument(QPagedPaintDevice&, const Document&, const PrintContext&) {}

void printInstruction(QPagedPaintDevice&, const Document&, qint64, const PrintContext&) {}

void printCheckList(QPagedPaintDevice&, const Document&, qint64) {}

}  // namespace tolvek::documents
