/*
 * Holds the built-in words as comma lists and looks one up for the current language. initStatics
 * fills the lists, Languages::buildWordArray copies references to them into its own array, and
 * getLocalizedWord reads that array first and then cuts out one field. The field order of each
 * list has to match languageCodes, since the position of the current code selects the field.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ListFields.h"

namespace LocalizedWords {
namespace {

StringRef text(const char* utf8) {
    return String::fromUtf8(utf8);
}

// The word lists in the order they are set; the prefix and the escape marker come between.
void setWord(int32_t id, const char* list) {
    (*statics().wordLists)[id] = text(list);
}

}  // namespace

Statics& statics() {
    static Statics state;
    return state;
}

void initStatics() {
    Statics& s = statics();
    // A repeated call must not reach the lines below, or it would put the layout's screen size
    // back to its initial values.
    if (s.initialized) return;
    s.initialized = true;
    s.languageCodes = text("en,de,es,fr,it");
    s.languageNames = text("English,Deutsch,Español,Français,Italiano");
    layoutMetrics.screenHeight = LayoutMetrics::INITIAL_SCREEN_HEIGHT;
    layoutMetrics.screenWidth = LayoutMetrics::INITIAL_SCREEN_WIDTH;
    // The array has to exist before the first setWord, which writes into it unchecked.
    s.wordLists = makeRef<StringArray>(WORD_COUNT);
    setWord(SELECT, "Select,Wählen,Selec.,Sélect.,Selez.");
    setWord(ORDINAL_THIRD, "rd,.,º,e,º");
    setWord(CONTINUE, "Continue,Weiter,Continúa,Contin.,Continua");
    setWord(START, "Start,Start,Com.,Lancer,Avvia");
    s.storeNamePrefix = String::fromUtf16(STORE_NAME_PREFIX);
    setWord(YES, "Yes,Ja,Sí,Oui,Sì");
    // The adjacent literals join into one list of five fields. A comma inside a sentence would
    // split it and shift the languages after it.
    setWord(ROTATE_DISPLAY,
            "The game is not playable in this mode. Please rotate your display.,"
            "In diesem Format ist das Spiel nicht spielbar. Bitte das Bildschirmformat wechseln.,"
            "No es posible jugar en este modo. Por favor cambia a vista normal.,"
            "Le jeu ne fonctionne pas dans ce mode. Basculer l'affichage S.V.P.,"
            "Non è possibile usare il gioco in questa modalità. Ruota lo schermo per continuare.");
    setWord(ACCEPT, "Accept,Akzept,Aceptar,Accepter,Accetta");
    setWord(ENABLE_SOUNDS, "Enable Sounds?,Ton an?,¿Activar sonido?,Activer le son ?,Abilitare il suono?");
    setWord(MORE, "More,Mehr,Más,Plus,Altro");
    setWord(ORDINAL_OTHER, "th,.,º,e,º");
    setWord(GAME_SUSPENDED,
            "Game suspended,Spiel unterbrochen,Partida suspendida,Jeu interrompu,Gioco sospeso");
    setWord(ORDINAL_SECOND, "nd,.,º,e,º");
    setWord(LOADING, "Loading,Laden,Cargando,Chargement,Caricamento");
    setWord(NO, "No,Nein,No,Non,No");
    // The marker is two characters, a backslash and a "u"; the backslash is doubled so that it
    // stands for itself in the literal.
    s.unicodeEscapeMarker = String::fromUtf16(u"\\u");
    setWord(BACK, "Back,Zurück,Atrás,Retour,Ind.");
    setWord(ORDINAL_FIRST, "st,.,º,er,º");
    setWord(EXIT, "Exit,Been.,Salir,Quit.,Esci");
}

void releaseStatics() {
    Statics& s = statics();
    s.languageCodes = nullptr;
    s.languageNames = nullptr;
    s.wordLists = nullptr;
    s.storeNamePrefix = nullptr;
    s.unicodeEscapeMarker = nullptr;
    // With the flag cleared, the next initStatics builds everything again and also resets the
    // screen size.
    s.initialized = false;
}

StringRef wordList(int32_t id) {
    const Statics& s = statics();
    if (id < 0 || id >= WORD_COUNT || !s.wordLists) return nullptr;
    return (*s.wordLists)[id];
}

}  // namespace LocalizedWords

StringRef getLocalizedWord(int32_t id) {
    if (id < 0 || id >= LocalizedWords::WORD_COUNT) return nullptr;
    // The word array that the application's start fills; before that, the lists themselves.
    StringRef list = Languages::wordArrayEntry(id);
    if (!list) list = LocalizedWords::wordList(id);
    StringRef code = Languages::statics().currentLanguageCode;
    // The place is looked up in the full code list, not in the offered one: "es" is field 2, so
    // YES gives "Sí". An unknown code gives -1, for which listField finds no field.
    const int32_t field = code ? indexOfField(LocalizedWords::statics().languageCodes, code) : 0;
    return listField(list, field);
}
