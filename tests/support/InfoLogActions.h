#pragma once

// What is done to the Info log and to the plain editor it is judged against
// (InfoLogDifferential.h): every kind of event a QPlainTextEdit takes (typed text, every key
// binding the platform has, presses, drags and releases of each button, the wheel, the context
// menu's entries, drops, input methods, focus), what assistive technology reads and writes through
// the editor's accessible interface, Qt's editor's own slots that write text, and the program's
// reports. Each action has a label
// that names it whole, texts included, so that a sequence printed on a failure is read back by
// parseActions and replays as a row of a table.

#include "platform/text/LongLines.h"
#include "support/LineOfWords.h"

#include <QKeySequence>
#include <QMetaEnum>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace log_differential {

// A choice: a number from `from` up to, not including, `to`.
using Choose = std::function<int(int from, int to)>;

// Letters and digits without a blank, one word to the word keys and a double click; `first`
// starts it elsewhere in its cycle.
inline QString runOfLetters(qsizetype length, int first) {
    static const QString characters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString text(length, u' ');
    for (qsizetype i = 0; i < length; ++i)
        text[i] = characters[(first + i * 7) % characters.size()];
    return text;
}

// Words of letters joined by punctuation, without a blank: a run the log cuts inside, as it cuts
// runOfLetters, in which the word keys and reads find many words. `first` is lineOfWords's.
inline QString runOfWords(qsizetype length, int first) {
    static const QString marks = QStringLiteral(",.-;:");
    QString text = lineOfWords(length, first);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u' ')
            text[i] = marks[i % marks.size()];
    return text;
}

// Numbered words of nine characters, each with a blank after it ("w0042abcd "), from word `first`
// on, `length` characters in all: every piece the log cuts such a line into is as long as a piece
// may be, so the first character into one makes it too long.
inline QString numberedWords(qsizetype length, int first) {
    QString text;
    text.reserve(length + 10);
    for (int i = first; text.size() < length; ++i)
        text += QStringLiteral("w%1abcd ").arg(i % 10'000, 4, 10, QChar(u'0'));
    text.truncate(length);
    return text;
}

// A text in quotes as a label shows it: printable ASCII as it is, a newline and a tab as \n and
// \t, every other character as \u{hex} of its code point.
inline std::string quoted(QStringView text) {
    std::string out = "\"";
    for (const char32_t c : text.toUcs4()) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += {'\\', char(c)};
        else if (c >= 0x20 && c < 0x7f)
            out += char(c);
        else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\u{%X}", unsigned(c));
            out += hex;
        }
    }
    return out + '"';
}

// Reads labels: quoted texts, numbers, and recipes of texts, which join parts of four kinds:
// a quoted text, W<length>.<first> for lineOfWords(length, first), R<length>.<first> for
// runOfLetters(length, first), P<length>.<first> for runOfWords(length, first) and
// N<length>.<first> for numberedWords(length, first). A long text
// is named by its recipe in a few characters.
class LabelReader {
public:
    explicit LabelReader(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ >= text_.size(); }
    bool take(std::string_view word) {
        if (text_.substr(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }
    std::optional<qsizetype> number() {
        const bool negative = take("-");
        if (atEnd() || !std::isdigit(static_cast<unsigned char>(text_[at_])))
            return std::nullopt;
        qsizetype value = 0;
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(text_[at_])))
            value = value * 10 + (text_[at_++] - '0');
        return negative ? -value : value;
    }
    std::optional<QString> quotedText() {
        if (!take("\""))
            return std::nullopt;
        QString out;
        while (!atEnd() && text_[at_] != '"') {
            const char c = text_[at_++];
            if (c != '\\') {
                out += QChar(c);
                continue;
            }
            if (take("n"))
                out += u'\n';
            else if (take("t"))
                out += u'\t';
            else if (take("u{")) {
                const std::size_t end = text_.find('}', at_);
                if (end == std::string_view::npos)
                    return std::nullopt;
                const char32_t code =
                    char32_t(std::stoul(std::string(text_.substr(at_, end - at_)), nullptr, 16));
                out += QString::fromUcs4(&code, 1);
                at_ = end + 1;
            } else if (!atEnd())
                out += QChar(text_[at_++]);
        }
        return take("\"") ? std::optional(out) : std::nullopt;
    }
    std::optional<QString> recipe() {
        QString out;
        for (bool any = false;; any = true) {
            if (!atEnd() && text_[at_] == '"') {
                const std::optional<QString> part = quotedText();
                if (!part)
                    return std::nullopt;
                out += *part;
                continue;
            }
            const char kind = take("W")   ? 'W'
                              : take("R") ? 'R'
                              : take("P") ? 'P'
                              : take("N") ? 'N'
                                          : 0;
            if (kind == 0)
                return any ? std::optional(out) : std::nullopt;
            const std::optional<qsizetype> length = number();
            const std::optional<qsizetype> first = take(".") ? number() : std::nullopt;
            if (!length || !first)
                return std::nullopt;
            const auto make = kind == 'W'   ? lineOfWords
                              : kind == 'R' ? runOfLetters
                              : kind == 'P' ? runOfWords
                                            : numberedWords;
            out += make(*length, int(*first));
        }
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

inline QString textOf(std::string_view recipe) {
    LabelReader reader(recipe);
    const std::optional<QString> text = reader.recipe();
    return text && reader.atEnd() ? *text : QString();
}

// A character of the text and the half of it aimed at: the right one puts the caret after it.
struct Place {
    qsizetype at = 0;
    bool after = false;
};

struct Action {
    enum Kind {
        Type,          // text typed, one key a character
        Key,           // a key combination, `count` times
        Paste,         // text put on the clipboard by another program, then Ctrl+V
        Click,         // the left button pressed and released at a place
        ShiftClick,    // the same with Shift held
        DoubleClick,   // a click and a double click at a place
        TripleClick,   // a double click and a click
        MiddleClick,   // the middle button, which pastes X11's selection where there is one
        Drag,          // the left button pressed at a place, moved to `to` and released there
        Wheel,         // `count` notches of the wheel, up where positive
        Menu,          // the context menu's entry named `entry`, chosen
        Drop,          // text dropped at a place from another program
        MoveDrop,      // the same as a move (Qt::MoveAction)
        SelectionDrop, // the selection's text dropped at a place as a move
        Commit,        // an input method commits text, replacing `count` characters from `from`
                       // about the caret (either may be negative, or reach past the text's ends)
        Preedit,       // an input method shows text it is still composing
        Selecting,     // an input method selects `count` characters from `from` in the caret's line
        FocusOut,      // the focus goes to another widget; keys bring it back
        Report,        // the program appends text to the log
        // Assistive technology, through the editor's accessible interface: `entry` names a read
        // at place.at (and of the text up to to.at), the reads by characters, words and rows at
        // each place from one to the other, an insertion there, a deletion or a replacement of
        // the text between the two, or a new value
        Accessible,
        Slot, // a public slot of Qt's editor that writes text, named `entry`, called by code
    } kind = Type;
    QString text{};
    std::string recipe{}; // the text's, where a label names it by its recipe
    QKeyCombination key{};
    int count = 1;
    int from = 0;
    Place place{}, to{};
    std::string entry{};

    bool clicks() const {
        return kind >= Click && kind <= SelectionDrop && kind != Wheel && kind != Menu;
    }
    // Whether an input method composing would see the action first: a key reaches it before
    // the editor, and a popup menu or another widget takes the focus from it.
    bool reachesInputMethod() const {
        return kind == Type || kind == Key || kind == Paste || kind == Menu || kind == FocusOut ||
               kind == Selecting;
    }
};

inline std::string placeLabel(const Place& place) {
    return std::to_string(place.at) + (place.after ? ">" : "");
}

// A stretch an input method names about the caret: @from,count.
inline std::string stretchLabel(const Action& a) {
    return '@' + std::to_string(a.from) + ',' + std::to_string(a.count);
}

inline std::string keyLabel(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
}

// What assistive technology does through the accessible interface, as Action::entry names it, and
// what its label holds: a place, a second place, a text.
struct AccessibleEntry {
    const char* entry;
    const char* label;
    bool placed, ranged, text;
};

// The reads come first, the edits after them.
inline constexpr AccessibleEntry kAccessibleEntries[] = {
    {"read", "AxRead", true, true, false},  {"readEach", "AxEach", true, true, false},
    {"insert", "AxIns", true, false, true}, {"delete", "AxDel", true, true, false},
    {"replace", "AxRep", true, true, true}, {"set", "AxSet", false, false, true},
};
inline constexpr int kAccessibleReads = 2;

inline const AccessibleEntry& accessibleEntry(std::string_view entry) {
    return *std::find_if(std::begin(kAccessibleEntries), std::end(kAccessibleEntries),
                         [entry](const AccessibleEntry& e) { return entry == e.entry; });
}

// The public slots of Qt's editor that write text, and whether each takes one.
struct TextSlot {
    const char* name;
    bool text;
};

inline constexpr TextSlot kTextSlots[] = {
    {"setPlainText", true},    {"clear", false},     {"appendPlainText", true},
    {"insertPlainText", true}, {"appendHtml", true}, {"cut", false},
    {"paste", false},          {"undo", false},      {"redo", false},
};

// An action as a failure lists it and a table's row names it: T"typed", a key's portable name with
// *presses when repeated, Paste(recipe), Click@character with > for its right half, S+Click,
// DClick, TClick and MClick likewise, Drag@from~to, Wheel+notches, Menu:entry, Drop@place(recipe),
// MDrop@place(recipe) for a move, SelDrop@place, Im"committed" with -replaced before the caret
// or @from,count for any other stretch, Pre"composed", ImSel@from,count, FocusOut,
// Report(recipe), AxRead@offset~offset, AxEach@offset~offset, AxIns@offset(recipe),
// AxDel@offset~offset, AxRep@offset~offset(recipe), AxSet(recipe), Slot:name and Slot:name(recipe).
inline std::string label(const Action& a) {
    static const char* const clicks[] = {"Click@", "S+Click@", "DClick@", "TClick@", "MClick@"};
    switch (a.kind) {
    case Action::Type:
        return 'T' + quoted(a.text);
    case Action::Key:
        return keyLabel(a.key) + (a.count > 1 ? '*' + std::to_string(a.count) : "");
    case Action::Paste:
        return "Paste(" + a.recipe + ')';
    case Action::Click:
    case Action::ShiftClick:
    case Action::DoubleClick:
    case Action::TripleClick:
    case Action::MiddleClick:
        return clicks[a.kind - Action::Click] + placeLabel(a.place);
    case Action::Drag:
        return "Drag@" + placeLabel(a.place) + '~' + placeLabel(a.to);
    case Action::Wheel:
        return std::string("Wheel") + (a.count >= 0 ? "+" : "") + std::to_string(a.count);
    case Action::Menu:
        return "Menu:" + a.entry;
    case Action::Drop:
        return "Drop@" + placeLabel(a.place) + '(' + a.recipe + ')';
    case Action::MoveDrop:
        return "MDrop@" + placeLabel(a.place) + '(' + a.recipe + ')';
    case Action::SelectionDrop:
        return "SelDrop@" + placeLabel(a.place);
    case Action::Commit:
        if (a.from == 0 && a.count == 0)
            return "Im" + quoted(a.text);
        if (a.from == -a.count && a.count > 0)
            return "Im" + quoted(a.text) + '-' + std::to_string(a.count);
        return "Im" + quoted(a.text) + stretchLabel(a);
    case Action::Preedit:
        return "Pre" + quoted(a.text);
    case Action::Selecting:
        return "ImSel" + stretchLabel(a);
    case Action::FocusOut:
        return "FocusOut";
    case Action::Report:
        return "Report(" + a.recipe + ')';
    case Action::Accessible: {
        const AccessibleEntry& entry = accessibleEntry(a.entry);
        const std::string text = entry.text ? '(' + a.recipe + ')' : "";
        if (!entry.placed)
            return entry.label + text;
        return entry.label + ('@' + std::to_string(a.place.at)) +
               (entry.ranged ? '~' + std::to_string(a.to.at) : "") + text;
    }
    case Action::Slot:
        return "Slot:" + a.entry + (a.recipe.empty() ? "" : '(' + a.recipe + ')');
    }
    return {};
}

inline std::optional<Place> readPlace(LabelReader& r) {
    const std::optional<qsizetype> at = r.number();
    if (!at)
        return std::nullopt;
    return Place{*at, r.take(">")};
}

// A recipe in parentheses, as Paste, Drop and Report name their text.
inline bool readRecipe(LabelReader& r, std::string_view label, Action& a) {
    if (!r.take("("))
        return false;
    const std::size_t open = label.find('(');
    const std::optional<QString> text = r.recipe();
    if (!text || !r.take(")"))
        return false;
    a.text = *text;
    a.recipe = std::string(label.substr(open + 1, label.size() - open - 2));
    return true;
}

// @from,count, as stretchLabel writes it.
inline bool readStretch(LabelReader& r, Action& a) {
    const std::optional<qsizetype> from = r.take("@") ? r.number() : std::nullopt;
    const std::optional<qsizetype> count = from && r.take(",") ? r.number() : std::nullopt;
    a.from = int(from.value_or(0));
    a.count = int(count.value_or(0));
    return count.has_value();
}

// One action from its label, or nothing when the label names none.
inline std::optional<Action> parseAction(std::string_view label) {
    LabelReader r(label);
    Action a;
    bool read = false;
    if (r.take("T\"")) {
        LabelReader text(label.substr(1));
        a = {.kind = Action::Type, .text = text.quotedText().value_or(QString())};
        read = text.atEnd() && !a.text.isEmpty();
        return read ? std::optional(a) : std::nullopt;
    }
    static const std::pair<const char*, Action::Kind> placed[] = {
        {"Click@", Action::Click},
        {"S+Click@", Action::ShiftClick},
        {"DClick@", Action::DoubleClick},
        {"TClick@", Action::TripleClick},
        {"MClick@", Action::MiddleClick},
        {"Drag@", Action::Drag},
        {"Drop@", Action::Drop},
        {"MDrop@", Action::MoveDrop},
        {"SelDrop@", Action::SelectionDrop}};
    for (const auto& [prefix, kind] : placed) {
        if (!r.take(prefix))
            continue;
        a.kind = kind;
        const std::optional<Place> place = readPlace(r);
        if (!place)
            return std::nullopt;
        a.place = *place;
        if (kind == Action::Drag) {
            const std::optional<Place> to = r.take("~") ? readPlace(r) : std::nullopt;
            if (!to)
                return std::nullopt;
            a.to = *to;
        }
        read = kind == Action::Drop || kind == Action::MoveDrop ? readRecipe(r, label, a) : true;
        return read && r.atEnd() ? std::optional(a) : std::nullopt;
    }
    for (const AccessibleEntry& entry : kAccessibleEntries) {
        if (!r.take(entry.label))
            continue;
        a = {.kind = Action::Accessible, .entry = entry.entry};
        if (entry.placed) {
            const std::optional<qsizetype> at = r.take("@") ? r.number() : std::nullopt;
            const std::optional<qsizetype> to = !entry.ranged ? at
                                                : r.take("~") ? r.number()
                                                              : std::nullopt;
            if (!at || !to)
                return std::nullopt;
            a.place.at = *at;
            a.to.at = *to;
        }
        read = entry.text ? readRecipe(r, label, a) : true;
        return read && r.atEnd() ? std::optional(a) : std::nullopt;
    }
    if (r.take("Slot:")) {
        for (const TextSlot& slot : kTextSlots) {
            if (!r.take(slot.name))
                continue;
            a = {.kind = Action::Slot, .entry = slot.name};
            read = slot.text ? readRecipe(r, label, a) : true;
            return read && r.atEnd() ? std::optional(a) : std::nullopt;
        }
        return std::nullopt;
    }
    if (r.take("Paste")) {
        a.kind = Action::Paste;
        read = readRecipe(r, label, a);
    } else if (r.take("Report")) {
        a.kind = Action::Report;
        read = readRecipe(r, label, a);
    } else if (r.take("Wheel")) {
        const bool up = r.take("+");
        const std::optional<qsizetype> notches = r.number();
        a = {.kind = Action::Wheel, .count = int(notches.value_or(0))};
        read = notches.has_value() && (up || *notches < 0);
    } else if (r.take("Menu:")) {
        a = {.kind = Action::Menu, .entry = std::string(label.substr(5))};
        return a.entry.empty() ? std::nullopt : std::optional(a);
    } else if (r.take("ImSel")) {
        a.kind = Action::Selecting;
        read = readStretch(r, a);
    } else if (r.take("Im")) {
        a.kind = Action::Commit;
        const std::optional<QString> text = r.quotedText();
        a.text = text.value_or(QString());
        a.count = 0;
        if (!text || r.atEnd()) {
            read = text.has_value();
        } else if (r.take("-")) {
            const std::optional<qsizetype> replaced = r.number();
            read = replaced && *replaced > 0;
            a.count = int(replaced.value_or(0));
            a.from = -a.count;
        } else {
            read = readStretch(r, a);
        }
    } else if (r.take("Pre")) {
        a.kind = Action::Preedit;
        const std::optional<QString> text = r.quotedText();
        read = text.has_value();
        a.text = text.value_or(QString());
    } else if (label == "FocusOut") {
        return Action{.kind = Action::FocusOut};
    } else {
        const std::size_t star = label.rfind('*');
        const bool repeated = star != std::string_view::npos && star + 1 < label.size() &&
                              std::isdigit(static_cast<unsigned char>(label[star + 1]));
        const QKeySequence key = QKeySequence::fromString(
            QString::fromUtf8(label.substr(0, repeated ? star : label.size())),
            QKeySequence::PortableText);
        if (key.count() != 1 || key[0].key() == Qt::Key_unknown)
            return std::nullopt;
        a = {.kind = Action::Key,
             .key = key[0],
             .count = repeated ? std::stoi(std::string(label.substr(star + 1))) : 1};
        return a;
    }
    return read && r.atEnd() ? std::optional(a) : std::nullopt;
}

// Splits a list of labels at the blanks outside quotes.
inline std::vector<std::string> splitLabels(std::string_view list) {
    std::vector<std::string> labels;
    std::string label;
    bool inQuotes = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == ' ' && !inQuotes) {
            if (!label.empty())
                labels.push_back(std::move(label));
            label.clear();
            continue;
        }
        label += c;
        if (c == '\\' && i + 1 < list.size())
            label += list[++i];
        else if (c == '"')
            inQuotes = !inQuotes;
    }
    if (!label.empty())
        labels.push_back(label);
    return labels;
}

// Every key combination the platform binds to a standard key, and keys typed into a text that
// have none: Return and Enter, Shift+Return, Tab and Shift+Tab, Insert, Escape, the X11 binding
// Ctrl+K and the ones that scroll.
inline const std::vector<QKeyCombination>& allKeys() {
    static const std::vector<QKeyCombination> keys = [] {
        std::vector<QKeyCombination> all = {Qt::Key_Return,
                                            Qt::Key_Enter,
                                            Qt::ShiftModifier | Qt::Key_Return,
                                            Qt::Key_Tab,
                                            Qt::ShiftModifier | Qt::Key_Backtab,
                                            Qt::Key_Insert,
                                            Qt::Key_Escape,
                                            Qt::ControlModifier | Qt::Key_K,
                                            Qt::ControlModifier | Qt::Key_Up,
                                            Qt::ControlModifier | Qt::Key_Down,
                                            Qt::ControlModifier | Qt::ShiftModifier |
                                                Qt::Key_Insert};
        const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
        for (int i = 0; i < standard.keyCount(); ++i)
            for (const QKeySequence& binding :
                 QKeySequence::keyBindings(QKeySequence::StandardKey(standard.value(i))))
                all.push_back(binding[0]);
        std::sort(all.begin(), all.end(), [](QKeyCombination a, QKeyCombination b) {
            return a.toCombined() < b.toCombined();
        });
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return keys;
}

// Whether a key is bound to any of the standard keys.
inline bool boundTo(QKeyCombination key, std::initializer_list<QKeySequence::StandardKey> keys) {
    return std::any_of(keys.begin(), keys.end(), [key](QKeySequence::StandardKey standard) {
        return QKeySequence::keyBindings(standard).contains(QKeySequence(key));
    });
}

// Whether a key moves the caret by the rows a line wraps into, which the log and a plain editor
// lay out alike only where the log holds the line whole, or by the view's pages.
inline bool movesByPages(QKeyCombination key) {
    return boundTo(key, {QKeySequence::MoveToNextPage, QKeySequence::MoveToPreviousPage,
                         QKeySequence::SelectNextPage, QKeySequence::SelectPreviousPage});
}

inline bool movesByRows(QKeyCombination key) {
    return boundTo(key, {QKeySequence::MoveToNextLine, QKeySequence::MoveToPreviousLine,
                         QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
                         QKeySequence::SelectNextLine, QKeySequence::SelectPreviousLine,
                         QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine});
}

inline const char* const kMenuEntries[] = {"edit-undo",  "edit-redo",   "edit-cut",  "edit-copy",
                                           "edit-paste", "edit-delete", "select-all"};

// A line break as a recipe's part.
inline constexpr std::string_view kNewline = "\"\\n\"";

// How the lines of a text from another program end: mostly as the log's own do, otherwise in a
// carriage return, CR LF or a paragraph separator, each of which a document takes as a line break,
// or in a line separator, which it keeps inside the line and a copy hands out as a line break.
inline std::string lineEnd(const Choose& choose) {
    static const std::string_view ends[] = {kNewline,       kNewline,        kNewline,
                                            "\"\\u{D}\"",   "\"\\u{D}\\n\"", "\"\\u{2029}\"",
                                            "\"\\u{2028}\""};
    return std::string(ends[choose(0, int(std::size(ends)))]);
}

// Short lines of words, as a recipe, each ended by `end`.
inline std::string shortLines(const Choose& choose, std::string_view end = kNewline) {
    std::string recipe;
    for (int count = choose(1, 6); count > 0; --count) {
        const int length = choose(1, 80);
        const int first = choose(0, 30);
        recipe += (recipe.empty() ? "" : std::string(end)) + 'W' + std::to_string(length) + '.' +
                  std::to_string(first);
    }
    return recipe;
}

// A long line of words or a long run without a blank, of letters or of words, alone or among
// short lines. Mostly two pieces long, sometimes three: Qt lays a line out whole after each edit
// in it, a run without a blank in time that grows with the square of its length.
inline std::string longText(const Choose& choose, std::string_view end = kNewline) {
    const int length = choose(0, 4) == 0 ? choose(2 * kLongestPiece + 1, 2 * kLongestPiece + 2000)
                                         : choose(kLongestPiece + 1, kLongestPiece + 2500);
    std::string line(1, "WRP"[choose(0, 3)]);
    line += std::to_string(length) + '.' + std::to_string(choose(0, 36));
    const int around = choose(0, 3);
    const std::string before = around > 0 ? shortLines(choose, end) + std::string(end) : "";
    return before + line + (around > 1 ? std::string(end) + shortLines(choose, end) : "");
}

// A character of text to click: mostly close to where the log cuts a long line into pieces
// (where edits have not moved the cut since), where the log's keys, clicks and Undo have the
// most to get right, otherwise anywhere.
inline qsizetype characterToClick(const Choose& choose, const QString& text) {
    if (text.isEmpty())
        return 0;
    const QList<qsizetype> cuts = longLineCuts(text);
    const qsizetype at =
        !cuts.isEmpty() && choose(0, 4) != 0
            ? std::clamp<qsizetype>(cuts[choose(0, int(cuts.size()))] + choose(-3, 4), 0,
                                    text.size() - 1)
            : choose(0, int(text.size()));
    return text[at].isLowSurrogate() ? at - 1 : at;
}

// Never the right half of a blank: one that ends a wrapped row takes the caret before it on
// either side, and rows differ where the log breaks a line. The right half of a line's end is
// right of its row, past its text.
inline Place placeToClick(const Choose& choose, const QString& text) {
    const qsizetype at = characterToClick(choose, text);
    const bool lineEnd = at == text.size() || text[at] == u'\n';
    return {at, choose(0, 2) == 0 && (lineEnd || !text[at].isSpace())};
}

// A few characters as typed: blanks often, so that typing makes words, and now and then an emoji,
// one character of two UTF-16 units.
inline QString typedCharacters(const Choose& choose) {
    const QString characters = QStringLiteral("aekQ   .,-()07");
    QString text;
    for (int count = choose(1, 5); count > 0; --count) {
        const int pick = choose(0, int(characters.size()) + 1);
        text += pick < characters.size() ? QString(characters[pick]) : QStringLiteral("\U0001F600");
    }
    return text;
}

// What assistive technology does, mostly about a piece break: half the time it reads, otherwise it
// inserts a few characters or lines, deletes or replaces a stretch, or gives a new value.
inline Action accessibleAction(const Choose& choose, const QString& text) {
    const auto offset = [&] {
        return choose(0, 8) == 0 ? text.size() : characterToClick(choose, text);
    };
    const qsizetype at = offset();
    qsizetype to =
        choose(0, 2) == 0 ? offset() : std::clamp<qsizetype>(at + choose(-12, 13), 0, text.size());
    if (to < text.size() && text[to].isLowSurrogate())
        --to;
    const AccessibleEntry& entry =
        kAccessibleEntries[choose(0, 2) == 0
                               ? 0
                               : choose(kAccessibleReads, int(std::size(kAccessibleEntries)))];
    std::string recipe;
    if (entry.text && entry.placed)
        recipe = choose(0, 2) == 0 ? quoted(typedCharacters(choose)) : shortLines(choose);
    else if (entry.text)
        recipe = choose(0, 2) == 0 ? shortLines(choose) : longText(choose);
    return {.kind = Action::Accessible,
            .text = textOf(recipe),
            .recipe = recipe,
            .place = {at},
            .to = {to},
            .entry = entry.entry};
}

// The reads an assistive tool makes at each place of a stretch about a piece break inside a run
// without blanks, where words and characters run on across the break, as a screen reader goes
// through the run by characters or words; none where no break falls in such a run. A stretch, for
// the sequence to stay fast.
inline std::optional<Action> readsAtEachPlace(const Choose& choose, const QString& text) {
    QList<qsizetype> inRuns;
    for (const qsizetype cut : longLineCuts(text))
        if (!text[cut - 1].isSpace())
            inRuns.append(cut);
    if (inRuns.isEmpty())
        return std::nullopt;
    const qsizetype middle = inRuns[choose(0, int(inRuns.size()))] + choose(-3, 4);
    const qsizetype reach = choose(2, 9);
    return Action{.kind = Action::Accessible,
                  .place = {std::max<qsizetype>(middle - reach, 0)},
                  .to = {std::min(middle + reach, text.size())},
                  .entry = "readEach"};
}

// Lines an input method commits, as a clipboard history or dictation commits them: a line end as
// another program's text has it, with a few characters as typed on either side or none.
inline QString committedLines(const Choose& choose) {
    const QString before = choose(0, 2) == 0 ? QString() : typedCharacters(choose);
    const QString after = choose(0, 2) == 0 ? QString() : typedCharacters(choose);
    return before + textOf(lineEnd(choose)) + after;
}

// What an input method commits: mostly a few characters as typed, now and then lines.
inline QString committed(const Choose& choose) {
    return choose(0, 4) == 0 ? committedLines(choose) : typedCharacters(choose);
}

// The next action of a sequence on a text with a caret and an anchor, as the plain editor has
// them.
inline Action nextAction(const Choose& choose, const QString& text, qsizetype caret,
                         qsizetype anchor) {
    const auto key = [&choose](QKeyCombination combination, bool repeated) {
        return Action{.kind = Action::Key,
                      .key = combination,
                      .count = repeated && choose(0, 4) == 0 ? choose(2, 5) : 1};
    };
    const auto textFrom = [](std::string recipe, Action::Kind kind, Place place = {}) {
        return Action{.kind = kind, .text = textOf(recipe), .recipe = recipe, .place = place};
    };
    // A long text only while the text is not long already, which would slow every edit.
    const auto someText = [&] {
        const std::string end = lineEnd(choose);
        if (choose(0, 2) == 0 && text.size() < 3 * kLongestPiece)
            return longText(choose, end);
        const std::string lines = shortLines(choose, end);
        return lines + (choose(0, 2) == 0 ? end : "");
    };
    // The keys that go to a row's ends, which on a piece's last row meet a break: often where the
    // caret stands a row or so before one, as a click close to a break leaves it.
    const auto rowEndKey = [&] {
        static const QKeyCombination keys[] = {Qt::Key_End, Qt::ShiftModifier | Qt::Key_End,
                                               Qt::Key_Home};
        return key(keys[choose(0, int(std::size(keys)))], false);
    };
    const QList<qsizetype> cuts = longLineCuts(text);
    if (std::ranges::any_of(cuts,
                            [caret](qsizetype cut) { return cut > caret && cut - caret <= 120; }) &&
        choose(0, 4) == 0)
        return rowEndKey();
    int roll = choose(0, 106);
    const auto within = [&roll](int share) { return (roll -= share) < 0; };
    if (within(14))
        return {.kind = Action::Type, .text = typedCharacters(choose)};
    if (within(12)) {
        // The keys that move or delete by a character, which reach a piece break most often.
        static const QKeyCombination characterKeys[] = {Qt::Key_Right,
                                                        Qt::Key_Left,
                                                        Qt::ShiftModifier | Qt::Key_Right,
                                                        Qt::ShiftModifier | Qt::Key_Left,
                                                        Qt::Key_Delete,
                                                        Qt::Key_Backspace};
        return key(characterKeys[choose(0, int(std::size(characterKeys)))], true);
    }
    if (within(3))
        return rowEndKey();
    if (within(7)) {
        const QList<QKeySequence> undo =
            QKeySequence::keyBindings(choose(0, 2) == 0 ? QKeySequence::Undo : QKeySequence::Redo);
        return key(undo[choose(0, int(undo.size()))][0], true);
    }
    if (within(16))
        return key(allKeys()[choose(0, int(allKeys().size()))], false);
    if (within(20)) {
        // Now and then on the caret's character, where an input method's composition stands.
        const auto kind = Action::Kind(Action::Click + choose(0, 5));
        const bool atCaret = choose(0, 6) == 0 && caret < text.size() && !text[caret].isSpace();
        return {.kind = kind,
                .place = atCaret ? Place{caret, choose(0, 2) == 0} : placeToClick(choose, text)};
    }
    if (within(5)) {
        // From inside the selection half the time, where the press starts a drag of it.
        Place from = placeToClick(choose, text);
        if (caret != anchor && choose(0, 2) == 0)
            from.at = choose(int(std::min(caret, anchor)), int(std::max(caret, anchor)));
        if (from.at < text.size() && text[from.at].isLowSurrogate())
            --from.at;
        return {.kind = Action::Drag, .place = from, .to = placeToClick(choose, text)};
    }
    if (within(2))
        return {.kind = Action::Wheel, .count = choose(0, 2) == 0 ? choose(1, 4) : -choose(1, 4)};
    if (within(4))
        return {.kind = Action::Menu,
                .entry = kMenuEntries[choose(0, int(std::size(kMenuEntries)))]};
    if (within(5)) {
        const Place place = placeToClick(choose, text);
        switch (choose(0, 3)) {
        case 0:
            return textFrom(someText(), Action::Drop, place);
        case 1:
            return textFrom(someText(), Action::MoveDrop, place);
        default:
            return {.kind = Action::SelectionDrop, .place = place};
        }
    }
    if (within(7)) {
        const int pick = choose(0, 200);
        if (pick >= 100)
            return {.kind = Action::Preedit,
                    .text = choose(0, 4) == 0 ? QString() : typedCharacters(choose)};
        if (pick < 10) {
            // Mostly about the caret's column, now and then past its line's ends.
            const qsizetype column =
                caret - (caret > 0 ? text.lastIndexOf(u'\n', caret - 1) + 1 : 0);
            return {.kind = Action::Selecting,
                    .count = choose(-5, 6),
                    .from = int(column) + choose(-6, 5)};
        }
        if (pick < 20)
            // A stretch reaching past the caret or the text's ends, or of a negative length.
            return {.kind = Action::Commit,
                    .text = committed(choose),
                    .count = choose(-3, 5),
                    .from = choose(-4, 3)};
        const qsizetype before = std::min<qsizetype>(std::min(caret, anchor), 3);
        const int replaced = before > 0 && choose(0, 2) == 0 ? choose(1, int(before) + 1) : 0;
        return {.kind = Action::Commit,
                .text = committed(choose),
                .count = replaced,
                .from = -replaced};
    }
    if (within(2))
        return {.kind = Action::FocusOut};
    if (within(3)) {
        // Mostly whole lines, as the program reports.
        const std::string lines = shortLines(choose);
        return textFrom(lines + (choose(0, 4) == 0 ? "" : "\"\\n\""), Action::Report);
    }
    if (within(2))
        return accessibleAction(choose, text);
    if (within(1)) {
        const TextSlot& slot = kTextSlots[choose(0, int(std::size(kTextSlots)))];
        Action call = slot.text ? textFrom(someText(), Action::Slot) : Action{.kind = Action::Slot};
        call.entry = slot.name;
        return call;
    }
    return textFrom(someText(), Action::Paste);
}

// About how many rows of the judge's editors a piece of numbered words fills, and how many rows
// their views show.
inline constexpr int kRowsOfAPiece = 143;
inline constexpr int kRowsInView = 28;

// A long line of numbered words pasted over the text, each of its pieces as long as it may be, so
// that the first character into one makes it too long; the view scrolled down it by rows, its top
// row in either half of one of the first two pieces, the caret on any row of the view; then the
// first edit there: a few characters typed, words pasted, a dead key's character, or End and typing
// on the row, now and then taken back and brought again. Where the plain editor's view holds still,
// the log's must (log_caret::viewFault).
inline std::vector<Action> firstEditIntoAFullPiece(const Choose& choose) {
    const auto press = [](QKeyCombination key, int count = 1) {
        return Action{.kind = Action::Key, .key = key, .count = count};
    };
    const auto bound = [](QKeySequence::StandardKey key) {
        return QKeySequence::keyBindings(key)[0][0];
    };
    const std::string line = 'N' +
                             std::to_string(choose(2 * kLongestPiece + 1, 3 * kLongestPiece)) +
                             '.' + std::to_string(choose(0, 1000));
    std::vector<Action> run = {
        press(bound(QKeySequence::SelectAll)),
        {.kind = Action::Paste, .text = textOf(line), .recipe = line},
        press(bound(QKeySequence::MoveToStartOfDocument)),
        press(Qt::Key_Down, choose(kRowsInView, 2 * kRowsOfAPiece + kRowsInView))};
    if (choose(0, 4) != 0)
        run.push_back(press(Qt::Key_Up, choose(1, kRowsInView)));
    switch (choose(0, 4)) {
    case 0:
        run.push_back({.kind = Action::Type, .text = typedCharacters(choose)});
        break;
    case 1: {
        const std::string words =
            'W' + std::to_string(choose(2, 20)) + '.' + std::to_string(choose(0, 30)) + "\" \"";
        run.push_back({.kind = Action::Paste, .text = textOf(words), .recipe = words});
        break;
    }
    case 2:
        run.push_back({.kind = Action::Preedit, .text = QStringLiteral("\u00B4")});
        run.push_back({.kind = Action::Commit, .text = QStringLiteral("\u00E9"), .count = 0});
        break;
    default:
        run.push_back(press(Qt::Key_End));
        run.push_back({.kind = Action::Type, .text = QStringLiteral("XYZ")});
        break;
    }
    if (choose(0, 2) == 0) {
        run.push_back(press(bound(QKeySequence::Undo)));
        run.push_back(press(bound(QKeySequence::Redo)));
    }
    return run;
}

// The next actions of a sequence: mostly one, now and then a short run that meets a rule few
// random actions meet together: typing joins the Undo step before it only where its characters
// come just after that step's in the order characters came into the text (text pasted and taken
// back between them, or deleted characters typed at another time, end the step; typing after an
// input method's commit of lines, and the commit after typing, are steps of their own), and a
// copy hands out a line separator (Shift+Return) as a line break; or an assistive tool's reads at
// each place about a piece break; or the first edit into a full piece with the view scrolled into
// its line.
inline std::vector<Action> nextActions(const Choose& choose, const QString& text, qsizetype caret,
                                       qsizetype anchor) {
    const auto press = [](QKeyCombination key, int count = 1) {
        return Action{.kind = Action::Key, .key = key, .count = count};
    };
    const QKeyCombination undo = QKeySequence::keyBindings(QKeySequence::Undo)[0][0];
    const auto typed = [&choose] {
        return Action{.kind = Action::Type, .text = typedCharacters(choose)};
    };
    switch (choose(0, 100)) {
    case 0: {
        const std::string pasted = shortLines(choose);
        return {typed(),
                {.kind = Action::Paste, .text = textOf(pasted), .recipe = pasted},
                press(undo),
                typed(),
                press(undo)};
    }
    case 1: {
        const Action typing = typed();
        return {typing, press(Qt::Key_Backspace, int(typing.text.size()) + 2), press(undo)};
    }
    case 2:
        return {press(Qt::ShiftModifier | Qt::Key_Return),
                press(Qt::ShiftModifier | Qt::Key_Left, 2),
                press(QKeySequence::keyBindings(QKeySequence::Copy)[0][0])};
    case 3:
        return {typed(),
                {.kind = Action::Commit, .text = committedLines(choose), .count = 0},
                typed(),
                press(undo, 2)};
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        if (const std::optional<Action> reads = readsAtEachPlace(choose, text))
            return {*reads};
        break;
    case 10:
    case 11:
        return firstEditIntoAFullPiece(choose);
    }
    return {nextAction(choose, text, caret, anchor)};
}

} // namespace log_differential
