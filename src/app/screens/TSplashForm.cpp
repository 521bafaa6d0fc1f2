#include "app/screens/TSplashForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace tolvek {

TSplashForm::TSplashForm() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("TSplashForm"));
  auto* name = new QLabel(QStringLiteral("Tolvek"), this);
  QFont big = name->font();
  big.setPointSize(36);
  big.setBold(true);
  name->setFont(big);
  name->setAlignment(Qt::AlignCenter);
  auto* line = new QLabel(QStringLiteral("Sistem Bilgileri Kontrol Ediliyor"), this);
  line->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(40, 30, 40, 30);
  layout->addWidget(name);
  layout->addWidget(line);
  // By object name: a class selector would need the namespace spelled "tolvek--TSplashForm".
  setStyleSheet(QStringLiteral("#TSplashForm { background: #f4f1e8; border: 2px solid #8a6d3b; }"));
  setAttribute(Qt::WA_StyledBackground);
  adjustSize();
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void TSplashForm::showNow() {
  show();
  raise();
  // The window manager maps the window a moment after show(); what is painted before is lost.
  QElapsedTimer waited;
  waited.start();
  while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 2000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  repaint();
  QCoreApplication::processEvents();
}

}  // namespace tolvek
