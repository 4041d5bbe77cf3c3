// The menu table and the dispatch of command keys, apart from the menu bar
// the window builds from them.
#include "app/MenuBar.h"

#include "shared/State.h"


namespace app {

namespace {

// Passed as the fourth argument of C so that a row reads Modal instead of a bare true; rows that
// leave it out get a modeless window.
constexpr bool Modal = true;

// Builds a command item with modal and guard defaulting to modeless and unguarded, so most rows
// give only caption, key and window. No C row in the table passes a guard, so every guarded item
// comes from G_.
MenuItemDef C(const char* caption, const char* key, const char* window, bool modal = false, Guard guard = Guard::None) {
    return MenuItemDef{ItemKind::Command, caption, key, window, modal, guard};
}
// The guarded keys are all shown modal.
MenuItemDef G_(const char* caption, const char* key, const char* window, Guard guard) {
    // The guard has no default here, so every G_ row must state Short or Long.
    return MenuItemDef{ItemKind::Command, caption, key, window, true, guard};
}
// A separator has no caption, key or window; it never reaches the dispatch index, because
// FindDispatchEntry indexes Command items only.
MenuItemDef Sep() { return MenuItemDef{ItemKind::Separator, "", "", "", false, Guard::None}; }
// The submenu key matches the key of a menu with onBar false, such as "mcs1" under "Contabilità";
// the item itself is not a Command, so it is not indexed for dispatch.
MenuItemDef Sub(const char* caption, const char* submenuKey) {
    return MenuItemDef{ItemKind::Submenu, caption, submenuKey, "", false, Guard::None};
}

// Aliases so that G_ rows can write Short or Long. Short gives the refusal text alone, and Long
// adds the closing clause (see GuardText).
constexpr Guard Short = Guard::Short;
constexpr Guard Long = Guard::Long;

}  // namespace

// Built once, on the first call, as a function-local static and never changed afterwards, so the
// item pointers FindDispatchEntry keeps stay valid for the program's life. Rows with onBar false
// are submenus and follow the bar menu that names them. Item keys need not share the menu's
// letter: "mi" uses "o1" to "o11", and "ml" uses "p1" to "p18".
const std::vector<MenuDef>& MenuTable() {
    static const std::vector<MenuDef> table = {
        {"ma", "Azienda", true,
         {G_("&Scelta azienda", "a1", "SCELTA", Short), Sep(), G_("&Nuova azienda", "a2", "APRIAZ", Short), Sep(),
          C("&Dati aziendali", "a3", "REGDATI")}},
        {"mb", "Registrazioni", true,
         {C("Fattura &vendita", "b1", "mcfv"), C("Fatt&ura vendita senza indicazione conto", "b2", "mcfvw"),
          C("Fattura &acquisto", "b3", "MCFA"), C("Fa&ttura acquisto senza indicazione conto", "b4", "MCFAW"),
          C("&Corrispettivo", "b5", "mcco"), C("Nota c&redito cliente", "b6", "mccv"),
          C("Nota cr&edito fornitore", "b7", "MCCA"), C("&Importi fuori iva", "b8", "mcyy"),
          C("Vi&sualizzazione registrazioni", "b8a", "VISREG"), G_("R&evisione e annullamento", "b9", "ANN", Long)}},
        {"mc", "Contabilità", true,
         {C("&Scheda contabile", "c1", "STASCHE"), C("&Riepilogo costi e ricavi", "c2", "RIEP1"),
          C("R&iepilogo generale", "c3", "riep2"), C("&Progressivi contabili", "c3a", "PROGRES"),
          Sub("Beni a&mmortizzabili", "mcs1")}},
        {"mcs1", "", false,
         {C("&Registrazione", "sc1", "REGBENE"), C("&Variazione", "sc2", "VARBENE"),
          C("V&isualizzazione", "sc3", "VISBENE"), G_("&Annullamento", "sc4", "ANNBENE", Long),
          C("&Stampa schede", "sc5", "STABENE"), C("A&mmortamento", "sc6", "AMMBENE"),
          C("Annullament&o ammortamento", "sc7", "ANNAMM"), C("&Riepilogo", "sc8", "RIEPBENE"),
          C("&Elenco", "sc9", "ELENBENE"), C("&Piano amm. manuale", "sc10", "PIANOBENE"),
          C("&Dismissione", "sc11", "DIMISBENE")}},
        {"md", "Piano conti", true,
         {C("&Registrazione", "d1", "RPC"), C("&Variazione", "d2", "VARPC"), C("V&isualizzazione", "d3", "vispc"),
          G_("&Annullamento", "d4", "anpc", Long), C("&Stampa", "d5", "STPC"),
          C("S&truttura piano dei conti", "d6", "LISTAPC")}},
        {"me", "Iva", true,
         {G_("&Registrazione tabella", "e1", "rtiva", Long), C("&Visualizzazione tabella", "e2", "vistiva"),
          C("R&egistro iva vendite", "e3", "STRIV"), C("Re&gistro iva acquisti", "e4", "STRIA"),
          C("Registr&o iva corrispettivi", "e5", "STRIC"), C("&Liquidazione", "e6", "LIQIVA"),
          C("L&iquidazione annuale", "e7", "LIQIVA1", Modal), C("&Situazione iva", "e8", "VIVA"),
          C("Rie&pilogo corrispettivi", "e9", "RIEPCORR"), C("Registra&z. credito anno prec.", "e10", "REGCRED"),
          C("&Variazione numero protocollo", "e13", "VARPROT"),
          G_("Variazione sal&do liquidazione", "e14", "varsi", Long),
          C("Comunicazione Operazioni IVA Spesometro", "e12", "ELENCO")}},
        {"mf", "Scadenzari", true,
         {C("&Registrazione", "f1", "REGSCA"), C("&Variazione", "f2", "VARSCA"), C("V&isualizzazione", "f3", "VISSCA"),
          C("&Stampa", "f4", "STSCAD"), C("R&egistrazione pagamento", "f5", "REGPF")}},
        {"mg", "Clienti", true,
         {C("&Visualizzazione", "g1", "VISCLI"), C("&Registrazione", "g2", "RCLIENTE"),
          C("V&ariazione", "g3", "VARCLI"), C("&Stampa parametrica", "g4", "sps"),
          C("&Lettere sollecito pagamenti", "g5", "SOLL")}},
        {"mh", "Fornitori", true,
         {C("&Visualizzazione", "h1", "visforn"), C("&Registrazione", "h2", "regforn"),
          C("V&ariazione", "h3", "varforn"), C("&Stampa parametrica", "h4", "spsforn")}},
        {"mi", "Cassa e c/c", true,
         {C("&Registrazione movimenti", "o1", "REGMOVCC"),
          C("Re&gistrazione giroconto  c/c e cassa contante", "o1a", "REGMVCC2"),
          C("&Visualizzazione movimenti", "o2", "VISMOVCC"), C("&Stampa movimenti", "o3", "STAMOVCC"),
          C("R&egistrazione conto corrente", "o4", "REGCC"), C("V&isualizzazione conto corrente", "o5", "VISCC"),
          C("Var&iazione conto corrente", "o6", "VARCC"), C("&Annullamento conto corrente", "o7", "ANNCC", Modal),
          C("Si&tuazione c/c e cassa contante", "o8", "SITCC"),
          C("Vis&ualizzazione movimenti cassa", "o9", "VISMOVCA"), C("Sta&mpa movimenti cassa", "o10", "STAMOVCA"),
          C("A&nnullamento movimenti", "o11", "ANNMOVCA", Modal)}},
        {"ml", "Magazzino", true,
         {C("&Visualizzazione", "p1", "VISMAG"), C("&Registrazione", "p2", "REGMAG"), C("V&ariazione", "p3", "VARMAG"),
          G_("A&nnullamento", "p4", "ANNMAG", Long), C("Ele&nco articoli", "p5", "ELMAG"),
          C("R&egistrazione movimenti", "p6", "REGMOVM"), C("Registra&zione veloce scarico", "p7", "REGVEL"),
          C("V&isualizz. movimenti", "p8", "VISMOVM"), C("&Stampa movimenti", "p9", "STAMOVM"),
          G_("Ann&ullamento movimenti", "p10", "ANNMOVM", Long), C("Re&gistraz. esistenza iniziale", "p11", "REGES"),
          C("Registraz. scor&ta minima", "p12", "REGSM"), C("Variaz. pre&zzo acquisto", "p13", "VARPA"),
          C("S&tampa parametrica", "p14", "STAPARM"), C("Stampa &fuori scorta", "p15", "STASCOR"),
          C("Stampa situazione maga&zzino", "p16", "SITMAG"), C("Sta&mpa inventario", "p17", "STAINV"),
          G_("Ri&costruzione magazzino", "p18", "RICMAG", Long), Sep(), Sub("&Gestione listini", "mls2"),
          Sub("Statistic&he", "mls3")}},
        {"mls2", "", false,
         {C("&Variazione prezzo", "sl1a", "VARLIST"), C("&Stampa listino", "sl2a", "STALIST"),
          C("&Aggiorna listino", "sl3a", "AGGLIST"), C("S&tampa listino calcolato", "sl4a", "CALCLIST"),
          C("&Copia listino", "sl5a", "COPIALIS")}},
        {"mls3", "", false,
         {C("&Venduto per articolo", "sl1b", "STVXART"), C("V&enduto per cliente", "sl2b", "STVXclix"),
          C("Vendu&to articoli per cliente", "sl6b", "STAXCLI"), C("Vendut&o per periodo", "sl7b", "STAXper"),
          C("&Acquistato per articolo", "sl8b", "STAQXART"), C("A&cquistato per fornitore", "sl9b", "STAQXFOR"),
          C("&Movimenti di magazzino nel foglio elettronico", "sl10b", "STAMOVM2")}},
        {"mp", "Documenti", true,
         {C("&Emissione", "q1", "EMDOC"), C("E&missione da doc. precedente", "q2", "PREDOC"),
          C("&Visualizzazione", "q3", "VISDOC"), C("&Revisione", "q4", "REVDOC"), C("R&istampa", "q5", "RISTDOC"),
          C("El&enco", "q5a", "ELDOC"), C("&Fattura riepilogativa", "q6", "RIEP"),
          G_("&Annullamento", "q7", "ANNDOC", Long), C("&Documenti sospesi", "q8", "DOCSOSP"),
          C("D&ocumento scarico interno/ric.fiscale", "q9", "DOCDOC"),
          C("Revisio&ne docum. scarico interno/ric. fiscale", "q10", "REVDOCDOC"),
          C("Rie&pilogo documenti scarico interno/ric. fiscale", "q11", "RIEPDOC"),
          C("Registra&zione offerta di vendita", "q12", "REGOFF")}},
        {"mv", "Varie", true,
         {C("&Agenda", "v1", "AGENDA"), G_("Cambio pass&word", "v2", "PASSW", Long),
          C("C&ondizioni pagamento", "v3", "REGPAG"), C("&Etichette", "v3a", "ETIC"),
          C("&Foglio elettronico", "v3b", "Foglio"), C("No&tes", "v6", "NOTES"),
          C("N&umerazione fogli", "v4", "NUMERAZ"), C("&Parametri", "v5", "Parges"), C("Rubri&ca", "v9", "RUBRICA"),
          G_("R&icostruzione indici", "v12", "VALL2", Long), Sep(),
          C("Registra&zione immagine", "v12a", "SCANN", Modal), C("Visualizzazione i&mmagine", "v12b", "SCANN1"),
          Sep(), G_("Cop&ia archivi", "v13", "copiapc", Long), G_("Ca&ncellazione archivi", "v14", "cancella", Long),
          G_("&Duplica archivi", "v15", "DUPLICA", Long), Sep(), G_("&Backup archivi", "v16", "BACK1", Long),
          G_("&Ripristino archivi", "v17", "BACK2", Long), Sep(), Sub("&Gestione fine/inizio anno", "mvs1"),
          Sub("&Moduli", "mvs2")}},
        {"mvs1", "", false,
         {G_("&Apertura archivi nuovo anno", "sv1", "APANNO", Long),
          G_("&Trasferimento scadenzario", "sv2", "TRAPA", Long),
          G_("T&rasferimento documenti", "sv3", "TRADOCS", Long)}},
        {"mvs2", "", false,
         {C("&Registrazione modulo (tipo1)", "sva1", "REGMOD"), C("R&egistrazione modulo (tipo 2)", "sva2", "REGVISUAL"),
          C("&Scelta modulo", "sva3", "SCELTAMO"), C("S&tampa tracciato (tipo 1)", "sva4", "TRACMOD")}},
        {"mz", "?", true, {C("Guida - Informazioni su ...", "z1", "ABOUT", Modal)}},
    };
    return table;
}

// The index is filled once, on the first lookup, from every menu including the submenus. Only
// Command items enter it, so a submenu key like "mcs1" or a separator's empty key gives nullptr.
// If a key appeared twice, QHash::insert would replace the earlier entry and the later item would
// win. Lookup is exact: "b1" is found, "B1" is not.
const MenuItemDef* FindDispatchEntry(const QString& key) {
    static const QHash<QString, const MenuItemDef*> index = [] {
        QHash<QString, const MenuItemDef*> h;
        for (const MenuDef& m : MenuTable())
            for (const MenuItemDef& i : m.items)
                if (i.kind == ItemKind::Command) h.insert(QString::fromUtf8(i.key), &i);
        return h;
    }();
    return index.value(key, nullptr);
}

// Only "e6" and "v6" read the current parameters (G.param.rb); every other key returns the table's
// window unchanged. For these two the table's window is only a default. For "e6", any value but
// exactly 1, for example 0 or 2, gives "LIQIVA".
QString WindowForKey(const MenuItemDef& entry) {
    const QString key = QString::fromUtf8(entry.key);
    if (key == QLatin1String("e6"))
        return G.param.rb.alternativeSettlementWindow == 1 ? QStringLiteral("LIQIVAXX") : QStringLiteral("LIQIVA");
    if (key == QLatin1String("v6")) {
        // The choice is held as a double and compared exactly. 0 or 1 opens "NOTES" and 2 opens
        // "NOTES2". Any other value, say 3 or 1.5, gives the empty string, which means the key
        // opens nothing.
        const double choice = G.param.rb.notesKind;
        if (choice == 0 || choice == 1) return QStringLiteral("NOTES");
        if (choice == 2) return QStringLiteral("NOTES2");
        return {};
    }
    return QString::fromUtf8(entry.window);
}

// Unlike WindowForKey, this ignores the parameters, so "e6" and "v6" always list both of their
// windows. Every other key gives exactly one name, the table's window, which for a separator or a
// submenu item would be empty.
std::vector<QString> CandidateWindows(const MenuItemDef& entry) {
    const QString key = QString::fromUtf8(entry.key);
    if (key == QLatin1String("e6")) return {QStringLiteral("LIQIVA"), QStringLiteral("LIQIVAXX")};
    if (key == QLatin1String("v6")) return {QStringLiteral("NOTES"), QStringLiteral("NOTES2")};
    return {QString::fromUtf8(entry.window)};
}

// The Long text is the Short text followed by " prima di effettuare l'operazione richiesta". None
// gives an empty string.
QString GuardText(Guard guard) {
    switch (guard) {
    case Guard::None: return {};
    case Guard::Short: return QStringLiteral("Tutte le finestre devono essere chiuse");
    case Guard::Long:
        return QStringLiteral("Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta");
    }
    // Reached only for a Guard value outside its three enumerators; it gives the same empty text
    // as None.
    return {};
}

}  // namespace app
