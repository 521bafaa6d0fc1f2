// The texts the purchase and sales documents say, for the store, the screens and the post kinds.
#pragma once

#include <QString>

namespace tolvek::docmsg {

inline const QString refused = QStringLiteral("Bu işlemi için yetkiniz yok !");
inline const QString periodClosed =
    QStringLiteral("Dönem Kapatıldı. Bu işlemi için yetkiniz yok !");
inline const QString locked = QStringLiteral("Evrak Kilitli. Bu işlemi için yetkiniz yok !");
inline const QString notIssued = QStringLiteral("Evrak No Geçersiz !");
inline const QString otherKind = QStringLiteral("Bu Evrak Nosu Farklı bir Kayıtta Kullanılıyor !");
inline const QString noNumber = QStringLiteral("Evrak Kayıt No Geçersiz !");
inline const QString duplicate = QStringLiteral("Mükerrer Ürün Kaydı Girilemez !");
inline const QString depotRowsFirst = QStringLiteral("Önce Depo Hareketlerini Silmeniz Gerekir !");
inline const QString approvalFirst = QStringLiteral("Önce Depo Sevk Onayını Kaldırmanız Gerekir !");
inline const QString groupHasDepotRows = QStringLiteral("Önce depo çıkışlarını iptal edin !");
inline const QString rowHasProduct = QStringLiteral("Önce depo çıkışını iptal edin !");
inline const QString saved = QStringLiteral("Evrak Kayıt İşlemi Tamamlandı !");
inline const QString confirmDelete =
    QStringLiteral("Bu Evrak Kayıtlardan Silinecek .. Silme işlemini onaylıyormusunuz ?");
inline const QString deleteFailed = QStringLiteral("Evrak Silme İşlemi Sırasında Hata Oluştu !");
// The caption of a finished save, without the exclamation of a question.
inline const QString savedCaption = QStringLiteral("O N A Y");

}  // namespace tolvek::docmsg
