/*
 * Keeps the program's fixed table of file types in one function-local static. Each type has a
 * name, a ';'-joined list of dotted extensions, type and creator codes and a uniform type
 * identifier. _Initialize empties the table and defines every type. It puts each type in its own
 * slot and appends it to the ordered list that pAllFileTypes returns and filterFor searches. Until
 * _Initialize has run, every accessor returns an empty pointer and the list is empty.
 */
#include "app/FileTypes1.h"

namespace {

struct Types {
    std::shared_ptr<const FileType> text, pdf, quorvalinBinary, imageXPict, imagePict, png,
        imageSvg;
    QList<std::shared_ptr<const FileType>> all;
};

// A function-local static, so the table exists on first use, whatever order other files start up
// in.
Types& types() {
    static Types t;
    return t;
}

// Every type made here is marked imported and appended to the list, so the list's order is the
// order of the calls.
std::shared_ptr<const FileType> define(const char* name, const char* extensions,
                                       const char* typeCode, const char* creatorCode,
                                       const char* uti) {
    auto type = std::make_shared<FileType>();
    type->name = QString::fromLatin1(name);
    type->extensions = QString::fromLatin1(extensions);
    type->typeCode = QString::fromLatin1(typeCode);
    type->creatorCode = QString::fromLatin1(creatorCode);
    type->imported = true;
    type->uniformTypeIdentifier = QString::fromLatin1(uti);
    types().all.append(type);
    return type;
}

} // namespace

// For "image/pict" with ".pict;.pic;.pct" this gives "image/pict (*.pict *.pic *.pct)"; empty
// pieces, as in ".a;;.b", are dropped.
QString FileType::filter() const {
    QStringList patterns;
    for (const QString& extension : extensions.split(u';', Qt::SkipEmptyParts))
        patterns << QLatin1Char('*') + extension;
    return name + QStringLiteral(" (") + patterns.join(u' ') + QLatin1Char(')');
}

QString FileType::saveExtension() const {
    // Takes the first non-empty piece and drops its first character, the dot: ".pict;.pic" gives
    // "pict", and no extensions gives an empty string.
    return extensions.section(u';', 0, 0, QString::SectionSkipEmpty).mid(1);
}

namespace FileTypes1 {

void _Initialize() {
    Types& t = types();
    // Cleared first, so a second call rebuilds the list instead of doubling it.
    t.all.clear();
    t.text = define("text/plain",
                    ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;"
                    ".text;.txt",
                    "TEXT", "????", "public.text");
    t.pdf = define("application/pdf", ".pdf", "PDF ", "prvw", "com.adobe.pdf");
    t.quorvalinBinary = define("Quorvalin/binary", ".qvln", "TEXT", "qvln", "");
    t.imageXPict = define("image/x-pict", ".mac;.pict;.pic;.pct", "PICT", "????", "");
    t.imagePict = define("image/pict", ".pict;.pic;.pct", "PICT", "ttxt", "com.apple.pict");
    t.png = define("image/png", ".png", "PNGf", "ogle", "public.png");
    t.imageSvg = define("image/svg", ".svg", "SVG", "text", "public.text");
}

std::shared_ptr<const FileType> Text() { return types().text; }
std::shared_ptr<const FileType> Pdf() { return types().pdf; }
std::shared_ptr<const FileType> QuorvalinBinary() { return types().quorvalinBinary; }
std::shared_ptr<const FileType> ImageXPict() { return types().imageXPict; }
std::shared_ptr<const FileType> ImagePict() { return types().imagePict; }
std::shared_ptr<const FileType> Png() { return types().png; }
std::shared_ptr<const FileType> ImageSvg() { return types().imageSvg; }

const QList<std::shared_ptr<const FileType>>& pAllFileTypes() { return types().all; }

QString filterFor(const QString& name) {
    // The first type in definition order whose name matches wins.
    for (const auto& type : types().all)
        if (type->name.compare(name, Qt::CaseInsensitive) == 0)
            return type->filter();
    return name;
}

} // namespace FileTypes1
