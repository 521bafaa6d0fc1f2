/*
 * Edits the workstation's database server settings. fill copies the session values into the fields
 * before each opening, and OkClick copies them back, writes the settings file and applies them to
 * the connection.
 */
#include "app/screens/TServerAdres.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/TDM.h"
#include "data/Errors.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

TServerAdres::TServerAdres(Program& program)
    : Screen(program, QStringLiteral("TServerAdres"), QStringLiteral("Database Ayarlar")) {
  SvrIP = new QLineEdit(this);
  SvrIP->setObjectName(QStringLiteral("SvrIP"));
  SvrIP->setMaxLength(100);
  EdUser = new QLineEdit(this);
  EdUser->setObjectName(QStringLiteral("EdUser"));
  EdSifre = new QLineEdit(this);
  EdSifre->setObjectName(QStringLiteral("EdSifre"));
  EdSifre->setEchoMode(QLineEdit::Password);
  EdSifre->setStyleSheet(QStringLiteral("lineedit-password-character: 35;"));
  EdTipi = new QLineEdit(this);
  EdTipi->setObjectName(QStringLiteral("EdTipi"));
  // Five digits, so that every TCP port can be typed.
  EdTipi->setMaxLength(5);
  // Only digits can be typed, but an empty field or 0 still passes the validator, so OkClick
  // checks the range as well.
  EdTipi->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  holdChars(SvrIP);
  holdChars(EdUser, 16);
  holdChars(EdSifre, 16);
  holdText(EdTipi, QStringLiteral("99999"));

  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Server Adresi"), SvrIP);
  form->addRow(QStringLiteral("Kullanıcı"), EdUser);
  form->addRow(QStringLiteral("Şifre"), EdSifre);
  form->addRow(QStringLiteral("Port"), EdTipi);
  auto* ok = namedButton(this, "OkBtn", QStringLiteral("Tamam"));
  ok->setDefault(true);
  auto* cancel = namedButton(this, "CancelBtn", QStringLiteral("Vazgeç"));
  form->addRow(ok, cancel);
  connect(ok, &QPushButton::clicked, this, &TServerAdres::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  fitWindow(this);
}

void TServerAdres::fill() {
  SvrIP->setText(dm_.serverAddress);
  EdUser->setText(dm_.dbUser);
  EdSifre->setText(dm_.dbPassword);
  EdTipi->setText(QString::number(dm_.port));
}

void TServerAdres::OkClick() {
  dm_.serverAddress = SvrIP->text();
  dm_.dbUser = EdUser->text();
  dm_.dbPassword = EdSifre->text();
  bool ok = false;
  const int port = EdTipi->text().toInt(&ok);
  // toInt fails on an empty field, and the range check refuses 0 and five-digit values above
  // 65535, such as 70000. The throw leaves before writeSettings and accept, so nothing is written
  // and the dialog is not accepted.
  if (!ok || port < 1 || port > 65535) {
    throw ConversionError(
        QStringLiteral("'%1' geçerli bir port numarası değil").arg(EdTipi->text()));
  }
  dm_.port = port;
  const QString error = dm_.writeSettings();
  // A settings file that cannot be written is reported, but the values are still applied to the
  // connection and the dialog is accepted.
  if (!error.isEmpty()) ui_.message(QString(), error);
  dm_.applyConnectionSettings();
  accept();
}

}  // namespace tolvek
