#pragma once
// The company's choice of print layout for each document type: one layout
// choice text ("tipo 1 - name", "tipo 2 - name" or empty) per type code.
#include "shared/records/RecordFields.h"

struct LayoutAssignment {
    static constexpr const char* layoutText =
        "$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$";
    static constexpr int keyLength = 1;  // the single record "1"

    QString layoutOf;   // 1: "of" offer
    QString layoutCo;   // 2: "co" order confirmation
    QString layoutBp;   // 3: "bp", always stored empty
    QString layoutBv;   // 4: "bv" DDT (sales delivery note)
    QString layoutBb;   // 5: "bb", always stored empty
    QString layoutBr;   // 6: "br" return note
    QString layoutFp;   // 7: "fp", the choice labelled "Scarico interno:"
    QString layoutFv;   // 8: "fv" summary invoice
    QString layoutFa;   // 9: "fa" accompanying invoice
    QString layoutNc;   // 10: "nc" credit note
    QString layoutOr;   // 11: "or" supplier order
    QString layoutBc;   // 12: "bc" goods-received note
    QString layoutRr;   // 13: "rr" internal unloading documents and fiscal receipts
    QString spare14;    // 14: not used, always stored empty
    QString spare15;    // 15: not used
    QString spare16;    // 16: not used
    QString spare17;    // 17: not used
    QString spare18;    // 18: not used
    QString spare19;    // 19: not used
    QString spare20;    // 20: not used
    QString spare21;    // 21: not used
    QString spare22;    // 22: not used
    QString spare23;    // 23: not used
    QString spare24;    // 24: not used
    QString spare25;    // 25: not used
    QString spare26;    // 26: not used

    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "layoutOf,layoutCo,layoutBp,layoutBv,layoutBb,layoutBr,layoutFp,layoutFv,layoutFa,layoutNc,layoutOr,layoutBc,layoutRr,spare14,spare15,spare16,spare17,spare18,spare19,spare20,spare21,spare22,spare23,spare24,spare25,spare26";
    template <class V> void fields(V&& v) {
        v(layoutOf);
        v(layoutCo);
        v(layoutBp);
        v(layoutBv);
        v(layoutBb);
        v(layoutBr);
        v(layoutFp);
        v(layoutFv);
        v(layoutFa);
        v(layoutNc);
        v(layoutOr);
        v(layoutBc);
        v(layoutRr);
        v(spare14);
        v(spare15);
        v(spare16);
        v(spare17);
        v(spare18);
        v(spare19);
        v(spare20);
        v(spare21);
        v(spare22);
        v(spare23);
        v(spare24);
        v(spare25);
        v(spare26);
    }
};
