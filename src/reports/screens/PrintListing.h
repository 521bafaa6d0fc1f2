// A listing printed on the printer the print dialog chose; a PDF file chosen there is written by
// the listing's own PDF writer, as tolvek-cli writes one.
#pragma once

#include <functional>

#include "reports/ListingSurface.h"

class QPrinter;

namespace tolvek {

void printListingOn(QPrinter& printer, const std::function<void(ListingTarget)>& print);

}  // namespace tolvek
