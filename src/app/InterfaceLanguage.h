#pragma once

#include "core/Piece.h"

#include <QString>
#include <QStringList>

#include <span>

namespace dv {

// The interface speaks simplified or traditional Chinese for a whole run.
// Every operation comes twice: with the language (and switch) given, and in
// the form the program uses, which takes them from the settings object.

// The simplified text for the simplified interface, the traditional one for
// the traditional interface; any other language gets the English text when
// there is one, else the simplified text.
QString TextByLanguage(TLanguage language, const QString& simplified, const QString& traditional,
                       const QString& english = {});
QString TextByLanguage(const QString& simplified, const QString& traditional, const QString& english = {});

// Character conversion into the interface's script: to traditional for the
// traditional interface, to simplified otherwise.
QString ToInterfaceScript(TLanguage language, const QString& text);
QString ToInterfaceScript(const QString& text);
// A name for the conversion ToInterfaceScript makes, under which converted
// texts may be kept between runs.
QString InterfaceScriptName(TLanguage language);
QString InterfaceScriptName();

// Record texts shown to the user: ToInterfaceScript while `AutoCode` is on,
// else unchanged.
QString ApplyAutoCode(TLanguage language, bool autoCode, const QString& text);
QString ApplyAutoCode(const QString& text);

// Captions, hints and messages: for the traditional interface the word list
// below (mainland computing terms become those used with traditional
// characters), then character conversion; unchanged for the simplified one.
QString ToInterfaceVocabulary(TLanguage language, const QString& text);
QString ToInterfaceVocabulary(const QString& text);

struct TVocabularyPair {
    const char16_t* simplified;
    const char16_t* traditional;
};
// In the order of replacement: a word comes before the words it contains.
std::span<const TVocabularyPair> InterfaceVocabulary();

// The texts of a window (captions, hints, column titles, list items, field
// texts), each through ToInterfaceVocabulary for the traditional interface.
QStringList ConvertWindowTexts(TLanguage language, const QStringList& texts);
QStringList ConvertWindowTexts(const QStringList& texts);

// The font family of windows and pages in that interface.
QString InterfaceFontName(TLanguage language);
QString InterfaceFontName();

} // namespace dv
