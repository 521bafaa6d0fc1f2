/*
 * Sends a listing to the print dialog's printer, or to the listing's own PDF writer when a PDF
 * file was chosen there.
 */
#include "reports/screens/PrintListing.h"

#include <QPrinter>

#include "reports/PdfListing.h"

namespace tolvek {

void printListingOn(QPrinter& printer, const std::function<void(ListingTarget)>& print) {
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    writeListingPdf(printer.outputFileName(), printer.docName(), printer.pageLayout(),
                    printer.resolution(), print);
    return;
  }
  print(printer);
}

}  // namespace tolvek
