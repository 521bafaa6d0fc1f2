// The demo firm's production: its machines, and slips along the chain timber → lamellas → raw
// parquet → varnished parquet, with a timber purchase entered late under an early date so that
// the cost update has prices to correct.
#pragma once

#include <QDate>
#include <QRandomGenerator>
#include <QString>

#include "cli/DemoStock.h"

namespace tolvek::cli::demofirm {

// Posts the machines, `rounds` chains of four groups with their products, the timber they start
// from, `count` slips dated from `first` to `last` and the back-dated purchase from `supplier`.
void productionSlips(const Poster& post, const QString& supplier, int rounds, int count,
                     const QDate& first, const QDate& last, QRandomGenerator& random);

}  // namespace tolvek::cli::demofirm
