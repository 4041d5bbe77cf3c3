#pragma once
// One entry of the chart of accounts of a company and year: a summary account, an account,
// a customer or a supplier, all numbered from the one counter "conto".
#include "shared/records/RecordFields.h"

struct AccountRecord {
    static constexpr const char* layoutText =
        "x30$,$,$,$,$,$,x16$,$,$,$,x2$,$,x10$,$,$,$,%,%,%,%,%,A31$,A31$,A31$,$,$,$,#,#,#,#,#,#,$";  // as created
    static constexpr int keyLength = 5;  // account number "00000" from counter "conto"
    QString accountName;                           // 1: name, unique in the chart, index 1 (30)
    QString nameLine2;                             // 2: second line of a party's name
    QString address;                               // 3: "Indirizzo"
    QString city;                                  // 4: "Città"
    QString province;                              // 5: "Prov.", two capitals
    QString postCode;                              // 6: "CAP"
    QString vatNumber;                             // 7: "Partita iva", index 7 (16)
    QString fiscalCode;                            // 8: "Codice fiscale"
    QString notes;                                 // 9: a party's notes as rich text
    QString groupCode;                             // 10: number of the summary account it belongs to
    QString accountKind;                           // 11: "m", "cc", "c" or "f", index 11 (2)
    QString accountNature;                         // 12: "c" costs, "r" revenues; empty for parties
    QString orderingKey;                           // 13: groupCode followed by the account number, index 13 (10)
    QString paymentTermName;                       // 14: name of the party's payment condition
    QString phone;                                 // 15: "Tel."
    QString fax;                                   // 16: "Fax"
    qint16 discount1 = 0;                          // 17: first discount or surcharge, percent -99 … 99
    qint16 discount2 = 0;                          // 18: second
    qint16 discount3 = 0;                          // 19: third
    qint16 autoDiscountFlag = 0;                   // 20: 1 = preset the discounts ("Automatico")
    qint16 priceListNumber = 0;                    // 21: price list 0 … 50
    std::array<QString, 31> destinationName{};     // 22: goods destinations "Nominativo", elements 1 … 30
    std::array<QString, 31> destinationAddress{};  // 23: goods destinations "Indirizzo"
    std::array<QString, 31> destinationCity{};     // 24: goods destinations "Città"
    QString mobilePhone;                           // 25: "Cellulare"
    QString spareText1;                            // 26: never set
    QString spareText2;                            // 27: never set
    double spareAmount1 = 0;                       // 28: never set
    double spareAmount2 = 0;                       // 29: never set
    double spareAmount3 = 0;                       // 30: never set
    double spareAmount4 = 0;                       // 31: never set
    double spareAmount5 = 0;                       // 32: never set
    double spareAmount6 = 0;                       // 33: never set
    QString spareText3;                            // 34: never set
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "accountName,nameLine2,address,city,province,postCode,vatNumber,fiscalCode,notes,groupCode,accountKind,accountNature,orderingKey,paymentTermName,phone,fax,discount1,discount2,discount3,autoDiscountFlag,priceListNumber,destinationName,destinationAddress,destinationCity,mobilePhone,spareText1,spareText2,spareAmount1,spareAmount2,spareAmount3,spareAmount4,spareAmount5,spareAmount6,spareText3";
    template <class V> void fields(V&& v) {
        v(accountName);
        v(nameLine2);
        v(address);
        v(city);
        v(province);
        v(postCode);
        v(vatNumber);
        v(fiscalCode);
        v(notes);
        v(groupCode);
        v(accountKind);
        v(accountNature);
        v(orderingKey);
        v(paymentTermName);
        v(phone);
        v(fax);
        v(discount1);
        v(discount2);
        v(discount3);
        v(autoDiscountFlag);
        v(priceListNumber);
        v(destinationName);
        v(destinationAddress);
        v(destinationCity);
        v(mobilePhone);
        v(spareText1);
        v(spareText2);
        v(spareAmount1);
        v(spareAmount2);
        v(spareAmount3);
        v(spareAmount4);
        v(spareAmount5);
        v(spareAmount6);
        v(spareText3);
    }
};
