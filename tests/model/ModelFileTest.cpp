#include "model/file/ModelFileLayout.h"
#include "support/FakeView.h"
#include "support/ModelFileFixture.h"
#include "support/ModelFixture.h"
#include "support/ModelSnapshot.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gmock/gmock.h>
#include <limits>

using namespace Module_Globals;

namespace {

const QString kNotAModel = QStringLiteral("File is not a Quorvalin 3 binary file.");

// The file's length from its layout: fixed groups plus the repeated ones.
qsizetype layoutLength(std::int64_t N, std::int64_t S, std::initializer_list<std::int64_t> V,
                       std::int64_t M, std::int64_t T, qsizetype logBytes) {
    const qsizetype point = 16, dbl = 8, i32 = 4, boolean = 1, colour = 12;
    qsizetype fossils = 0;
    for (std::int64_t v : V)
        fossils += i32 + v * point;
    return (1 + 20) + boolean + 5 * point + boolean + dbl + point + 72 * point + boolean +
           9 * point + boolean + i32 + 2 * N * point // header and marker objects
           + i32 + 2 * N * (S + 1) * point + boolean + 3 * i32 + fossils // history, fossils
           + 5 * point + 9 * point + 3 * 2 * dbl + 2 * N * point + N * 2 * dbl +
           fossils                                                // undeformed copies and lengths
           + 2 * i32 + M * (T + 1) * 4 * dbl                      // measurement table
           + 2 * i32 + 4 * dbl + i32 + 5 * boolean + 12 * boolean // window and options
           + 4 * (3 * dbl + 2 * colour) + (N + 1) * (2 * dbl + colour) + 2 * (2 * dbl + colour) +
           3 * i32 + 3 * colour // styles
           + logBytes;
}

std::int32_t int32At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
}

void setInt32At(QByteArray& bytes, qsizetype offset, std::int32_t value) {
    qToLittleEndian(value, bytes.data() + offset);
}

void setDoubleAt(QByteArray& bytes, qsizetype offset, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes.data() + offset);
}

// Reads fields one after another from an offset, as the format describes them, without the
// program's own reader.
struct FieldCursor {
    const QByteArray& bytes;
    qsizetype at;

    double number() {
        const auto bits = qFromLittleEndian<std::uint64_t>(bytes.constData() + at);
        at += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::int32_t int32() {
        at += 4;
        return int32At(bytes, at - 4);
    }
    bool flag() { return bytes[at++] != 0; }
    Color colour() {
        const auto red = static_cast<Color>(int32()), green = static_cast<Color>(int32());
        return red << 16 | green << 8 | static_cast<Color>(int32());
    }
};

class ModelFileTest : public ModelTest {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Everything a read could change: the file the current state saves to (model, canvas size,
    // check marks, log) and anything the view was told.
    QByteArray state() {
        const QString snapshot = path("state.qvln");
        EXPECT_TRUE(WriteBinaryStream(snapshot));
        return readAll(snapshot) +
               QStringList(view.events.begin(), view.events.end()).join('|').toUtf8() +
               QByteArray::number(draggingObjects);
    }

    // The rich model saved without a log to file: the file's bytes.
    QByteArray richModelWithoutLog(const QString& file) {
        buildRichModel();
        view.text.clear();
        EXPECT_TRUE(WriteBinaryStream(file));
        return readAll(file);
    }

    QTemporaryDir dir;
    ScopedFakeView view;
};

TEST_F(ModelFileTest, RoundTripRestoresEveryStoredField) {
    buildRichModel();
    const QString first = path("run1.qvln");
    ASSERT_TRUE(WriteBinaryStream(first));
    QByteArray saved = readAll(first);
    const qsizetype logBytes = view.text.toUtf8().size();

    // Little-endian, Booleans of one byte, the header behind its length byte.
    EXPECT_EQ(saved.left(21), QByteArray("\x14Quorvalin3binaryfile"));
    EXPECT_EQ(saved.size(), layoutLength(2, 2, {5}, 5, 2, logBytes));
    EXPECT_EQ(int32At(saved, 1425), 2); // the line count, after the fixed marker data
    const qsizetype canvasAt = 2726;    // after the measurement table
    EXPECT_EQ(int32At(saved, canvasAt), 1247);
    EXPECT_EQ(int32At(saved, canvasAt + 4), 650);

    setInt32At(saved, canvasAt, 700);
    setInt32At(saved, canvasAt + 4, 400);
    writeAll(first, saved);

    // Forget everything, then read it back.
    resetToCreation();
    view.marks.clear();
    view.text.clear();
    view.events.clear();
    ASSERT_TRUE(OpenBinaryStream(first));
    EXPECT_TRUE(view.messages.empty());

    EXPECT_EQ(nlines, 2);
    EXPECT_EQ(nstep, 2);
    EXPECT_EQ(nFossil, 1);
    EXPECT_EQ(fossil(1, 5).y, 250.5 - 75);
    EXPECT_EQ(initfossil(1, 5).y, 245.25);
    EXPECT_EQ(boxStyle.lineWeight, 1.5f);
    EXPECT_EQ(boxStyle.lineColor, 0xFF8000u);
    EXPECT_EQ(boxStyle.fillColor, 0x123456u);
    EXPECT_EQ(shortStyle.lineDash, 1);
    EXPECT_EQ(longStyle.lineColor, 0xABCDEFu);
    EXPECT_TRUE(view.mark(QStringLiteral("PlotFossil")));
    EXPECT_TRUE(view.mark(QStringLiteral("WindowsInfoTab")));
    EXPECT_FALSE(view.mark(QStringLiteral("PlotCircle")));
    EXPECT_EQ(view.text,
              QStringLiteral("Start of Run\n\u03b3 = 0.4, \u03bb' = 1.2 \u2014 \u00e9tape 2\n"));
    // The window lists the lines afresh and takes the stored plot size.
    EXPECT_EQ(view.events,
              (std::vector<QString>{"lines changed", "model changed", "canvas 700 x 400"}));

    // Saving the model read back writes the same bytes: every stored field came back.
    const QString second = path("run2.qvln");
    ASSERT_TRUE(WriteBinaryStream(second));
    const QByteArray again = readAll(second);
    ASSERT_EQ(again.size(), saved.size());
    for (qsizetype i = 0; i < saved.size(); ++i)
        ASSERT_EQ(again[i], saved[i]) << "first difference at byte " << i;
}

TEST_F(ModelFileTest, EmptyModelWritesItsFixedFieldsAndOneLineStyle) {
    const QString file = path("empty.qvln");
    ASSERT_TRUE(WriteBinaryStream(file));
    // The start-up measurement table has the bounds 3 and 1.
    EXPECT_EQ(readAll(file).size(), layoutLength(0, 0, {}, 3, 1, 0));
}

// The reader and the writer walk one field list, so a pair of fields swapped in it would survive
// a round trip: the end of the file is decoded here at the offsets of the format itself.
TEST_F(ModelFileTest, ParametersMarksAndStylesLieAtTheirOffsets) {
    buildRichModel();
    view.text.clear();
    // Every field of the end of the file distinct from its neighbours.
    ShowUndeformed = false;
    noColorByStrain = true;
    undeformedGray = false;
    for (std::size_t i = 0; i < model_file::kStoredMarks.size(); ++i)
        view.marks[QString::fromLatin1(model_file::kStoredMarks[i])] = i % 3 != 1;
    int k = 0;
    for (Style* s : {&boxStyle, &fossilStyle, &circleStyle, &triStyle, &lineStyle(0), &lineStyle(1),
                     &lineStyle(2), &PaxesStyle, &LNFEstyle}) {
        ++k;
        *s = {1.25f + k, 0x010101u * static_cast<Color>(k), 10.5 + k, 0x100000u + k, 40.5 + k, 0};
    }
    shortStyle = {0, 0, 0, 0x0000F1, 0, 3};
    lengStyle = {0, 0, 0, 0x00F200, 0, 5};
    longStyle = {0, 0, 0, 0xF30000, 0, 7};

    const QString file = path("tail.qvln");
    ASSERT_TRUE(WriteBinaryStream(file));
    const QByteArray bytes = readAll(file);
    FieldCursor f{bytes, 2726 + 8}; // after the canvas size, as in the round trip above
    EXPECT_EQ(f.number(), ex);
    EXPECT_EQ(f.number(), ey);
    EXPECT_EQ(f.number(), gam);
    EXPECT_EQ(f.number(), UnDeformedOpacity);
    EXPECT_EQ(f.int32(), nFrames);
    for (bool option : {pureShear, TriBisectors, ShowUndeformed, noColorByStrain, undeformedGray})
        EXPECT_EQ(f.flag(), option);
    for (const char* mark : model_file::kStoredMarks)
        EXPECT_EQ(f.flag(), view.mark(QString::fromLatin1(mark))) << mark;
    for (const Style* s : {&boxStyle, &fossilStyle, &circleStyle, &triStyle}) {
        EXPECT_EQ(f.number(), s->lineOpacity);
        EXPECT_EQ(f.number(), s->fillOpacity);
        EXPECT_EQ(f.number(), s->lineWeight);
        EXPECT_EQ(f.colour(), s->lineColor);
        EXPECT_EQ(f.colour(), s->fillColor);
    }
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(f.number(), lineStyle(i).lineOpacity);
        EXPECT_EQ(f.number(), lineStyle(i).lineWeight);
        EXPECT_EQ(f.colour(), lineStyle(i).lineColor);
    }
    for (const Style* s : {&PaxesStyle, &LNFEstyle}) {
        EXPECT_EQ(f.number(), s->lineWeight);
        EXPECT_EQ(f.number(), s->lineOpacity);
        EXPECT_EQ(f.colour(), s->lineColor);
    }
    for (std::int64_t dash : {3, 5, 7})
        EXPECT_EQ(f.int32(), dash);
    for (Color colour : {0x0000F1u, 0x00F200u, 0xF30000u})
        EXPECT_EQ(f.colour(), colour);
    EXPECT_EQ(f.at, bytes.size()); // an empty log: nothing follows the strain colours
}

TEST_F(ModelFileTest, ReadingAppendsTheStoredLogToTheCurrentOne) {
    buildRichModel();
    const QString file = path("log.qvln");
    ASSERT_TRUE(WriteBinaryStream(file));
    view.text = QStringLiteral("earlier\n");
    ASSERT_TRUE(OpenBinaryStream(file));
    ASSERT_TRUE(OpenBinaryStream(file));
    const QString log = view.text;
    EXPECT_TRUE(log.startsWith(QStringLiteral("earlier\nStart of Run\n")));
    EXPECT_EQ(log.count(QStringLiteral("Start of Run")), 2);
}

// The log holds kLogCapacity characters (not bytes), and a file whose log is longer is refused
// with the message, changing nothing.
TEST_F(ModelFileTest, AStoredLogLongerThanTheLogHoldsIsRefused) {
    const QString file = path("long-log.qvln");
    const QByteArray withoutLog = richModelWithoutLog(file);
    resetToCreation();
    view.marks.clear();
    view.text = QStringLiteral("my own run\n");
    view.events.clear();
    const QByteArray before = state();

    const QByteArray twoBytes = QStringLiteral("\u00e9").toUtf8();
    struct Case {
        const char* name;
        QByteArray log;
    };
    const Case refused[] = {
        {"one character too many", QByteArray(kLogCapacity + 1, 'x')},
        {"one two-byte character too many", twoBytes.repeated(kLogCapacity + 1)},
        {"far too long", QByteArray(3 * kLogCapacity + 1, 'x')},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        writeAll(file, withoutLog + c.log);
        view.messages.clear();
        EXPECT_FALSE(OpenBinaryStream(file));
        EXPECT_EQ(view.messages, std::vector<QString>{kNotAModel});
        EXPECT_EQ(state(), before);
    }

    writeAll(file, withoutLog + twoBytes.repeated(kLogCapacity));
    view.messages.clear();
    EXPECT_TRUE(OpenBinaryStream(file));
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.text.size(), 11 + kLogCapacity);
}

// A window that fails to take the log (out of memory, say) after the model was replaced still
// shows the model read: its line selector and step table follow the model before the log comes.
TEST_F(ModelFileTest, TheWindowFollowsTheModelReadWhenTakingTheLogFails) {
    struct FailingAtTheLog : ScopedFakeView {
        void appendLog(const QString&) override { throw std::bad_alloc(); }
    };
    buildRichModel();
    const QString file = path("run.qvln");
    ASSERT_TRUE(WriteBinaryStream(file));
    resetToCreation();
    FailingAtTheLog failing;
    EXPECT_THROW(OpenBinaryStream(file), std::bad_alloc);
    EXPECT_EQ(nlines, 2) << "the model was read";
    EXPECT_THAT(failing.events, ::testing::IsSupersetOf({"lines changed", "model changed"}));
}

// Damaged and foreign files: refused with the message, and nothing at all changes.
TEST_F(ModelFileTest, HostileFilesChangeNothing) {
    buildRichModel();
    const QString good = path("good.qvln");
    ASSERT_TRUE(WriteBinaryStream(good));
    const QByteArray valid = readAll(good);

    // Offsets of the counts in this model's file (2 lines, 2 steps, one fossil of 5 vertices).
    const qsizetype nlinesAt = 1425, nstepAt = nlinesAt + 4 + 2 * 2 * 16;
    const qsizetype nFossilAt = nstepAt + 4 + 4 * 3 * 16 + 1;
    const qsizetype slotsAt = nFossilAt + 4, vertexSlotsAt = slotsAt + 4, verticesAt = slotsAt + 8;
    const qsizetype secondVerticesAt = verticesAt + 4 + 5 * 16 + 80 + 144 + 48 + 64 + 32;
    const qsizetype tableAt = secondVerticesAt + 4 + 5 * 16;
    const qsizetype bisectorLengthsAt = verticesAt + 4 + 5 * 16 + 5 * 16 + 9 * 16;
    const qsizetype parametersAt = tableAt + 8 + 5 * 3 * 32 + 8;
    const qsizetype stylesAt = parametersAt + 4 * 8 + 4 + 5 + 12;
    ASSERT_EQ(int32At(valid, nlinesAt), 2);
    ASSERT_EQ(int32At(valid, nstepAt), 2);
    ASSERT_EQ(int32At(valid, nFossilAt), 1);
    ASSERT_EQ(int32At(valid, verticesAt), 5);
    ASSERT_EQ(int32At(valid, secondVerticesAt), 5);
    ASSERT_EQ(int32At(valid, tableAt), 5);
    ASSERT_EQ(int32At(valid, tableAt + 4), 2);
    ASSERT_EQ(int32At(valid, parametersAt - 8), view.canvas.width());

    struct Case {
        const char* name;
        std::function<QByteArray()> bytes;
    };
    auto patched = [&](qsizetype offset, std::int32_t value) {
        return [&valid, offset, value] {
            QByteArray b = valid;
            setInt32At(b, offset, value);
            return b;
        };
    };
    auto patchedNumber = [&](qsizetype offset, double value) {
        return [&valid, offset, value] {
            QByteArray b = valid;
            setDoubleAt(b, offset, value);
            return b;
        };
    };
    const std::int32_t huge = 0x7FFFFFFF;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"empty file", [] { return QByteArray(); }},
        {"header only", [&] { return valid.left(21); }},
        {"other header",
         [&] {
             QByteArray b = valid;
             b[1] = 'X';
             return b;
         }},
        {"short header length",
         [&] {
             QByteArray b = valid;
             b[0] = 19;
             return b;
         }},
        {"some other file", [] { return QByteArray("%PDF-1.3\nnot a model at all\n"); }},
        {"five lines", patched(nlinesAt, 5)},
        {"negative lines", patched(nlinesAt, -1)},
        {"negative steps", patched(nstepAt, -1)},
        {"huge step count", patched(nstepAt, huge)},
        {"more steps than the file holds", patched(nstepAt, 40)},
        {"negative fossils", patched(nFossilAt, -1)},
        {"huge fossil count", patched(nFossilAt, huge)},
        {"huge fossil slots", patched(slotsAt, huge)},
        {"huge vertex slots", patched(vertexSlotsAt, huge)},
        {"fewer slots than fossils", patched(slotsAt, 0)},
        {"huge vertex count", patched(verticesAt, huge)},
        {"negative vertex count", patched(verticesAt, -1)},
        {"more vertices than slots", patched(vertexSlotsAt, 4)},
        {"huge second vertex count", patched(secondVerticesAt, huge)},
        {"table without the lines' rows", patched(tableAt, 4)},
        {"table shorter than the steps", patched(tableAt + 4, 1)},
        {"huge table", patched(tableAt + 4, huge)},
        {"cut before the styles", [&] { return valid.left(valid.size() - 200); }},
        {"box corner not a number", patchedNumber(21 + 1 + 16, nan)},
        {"infinite circle radius", patchedNumber(21 + 1 + 5 * 16 + 1, inf)},
        {"fossil vertex not a number", patchedNumber(verticesAt + 4 + 8, nan)},
        {"bisector length not a number", patchedNumber(bisectorLengthsAt, nan)},
        {"table length infinite", patchedNumber(tableAt + 8, -inf)},
        {"bisector without length at step 0", patchedNumber(tableAt + 8, 0)},
        {"line all but without length at the current step",
         patchedNumber(tableAt + 8 + 5 * 3 * 32 - 32, 5e-315)},
        {"shear strain not a number", patchedNumber(parametersAt + 16, nan)},
        {"style opacity not a number", patchedNumber(stylesAt, nan)},
        {"line weight beyond single precision", patchedNumber(stylesAt + 16, 1e300)},
    };

    // A different model is on screen while the hostile files come in.
    resetToCreation();
    view.marks.clear();
    placeModel(500, 320, 80, {10});
    view.marks[QStringLiteral("PlotCircle")] = true;
    view.text = QStringLiteral("my own run\n");
    view.events.clear();
    const QByteArray before = state();

    const QString hostile = path("hostile.qvln");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(hostile, c.bytes());
        view.messages.clear();
        EXPECT_FALSE(OpenBinaryStream(hostile));
        EXPECT_EQ(view.messages, std::vector<QString>{kNotAModel});
        EXPECT_EQ(state(), before);
    }

    view.messages.clear();
    EXPECT_FALSE(OpenBinaryStream(path("no such file.qvln")));
    EXPECT_EQ(view.messages, std::vector<QString>{kNotAModel});
    EXPECT_EQ(state(), before);
}

TEST_F(ModelFileTest, EveryShortenedFileIsRefusedAndTheFullFieldsAreEnough) {
    const QByteArray valid = richModelWithoutLog(path("good.qvln"));

    // Every prefix through the parser, which never reads past the end...
    for (qsizetype n = 0; n < valid.size(); ++n) {
        model_file::Image image = model_file::Image::fromModel();
        model_file::Reader reader(QByteArrayView(valid).first(n));
        ASSERT_FALSE(model_file::modelFileLayout(reader, image)) << "prefix of " << n << " bytes";
    }

    // ...and a sample of them through the whole reader, which then changes nothing.
    resetToCreation();
    const QByteArray before = state();
    const QString cut = path("cut.qvln");
    for (qsizetype n = 0; n < valid.size(); n += 97) {
        writeAll(cut, valid.left(n));
        ASSERT_FALSE(OpenBinaryStream(cut)) << "prefix of " << n << " bytes";
    }
    EXPECT_EQ(state(), before);
    writeAll(cut, valid);
    EXPECT_TRUE(OpenBinaryStream(cut)); // the log may be empty
}

// File > Open reads a file a piece of 64 KiB at a time: a fossil outline long enough that the
// first piece ends inside one of its coordinates comes back whole.
TEST_F(ModelFileTest, AFieldAcrossTheEndOfAPieceReadComesBackWhole) {
    buildRichModel();
    constexpr int kVertices = 4200;
    fossil.resize(1, kVertices);
    initfossil.resize(1, kVertices);
    nVertFossil(1) = kVertices;
    for (int v = 1; v <= kVertices; ++v) {
        fossil(1, v) = {300 + v / 64.0, 250 + std::sin(v)};
        initfossil(1, v) = {290 + v / 64.0, 240 + std::cos(v)};
    }
    const QString file = path("long outline.qvln");
    ASSERT_TRUE(WriteBinaryStream(file));
    const QByteArray saved = readAll(file);
    const qsizetype firstVertexAt = 1706, piece = 64 * 1024;
    ASSERT_EQ(int32At(saved, firstVertexAt - 4), kVertices);
    ASSERT_GT(firstVertexAt + kVertices * 16, piece);
    ASSERT_NE((piece - firstVertexAt) % 8, 0) << "the piece ends between two coordinates";

    resetToCreation();
    view.text.clear();
    ASSERT_TRUE(OpenBinaryStream(file));
    ASSERT_TRUE(WriteBinaryStream(file));
    const QByteArray again = readAll(file);
    ASSERT_EQ(again.size(), saved.size());
    const auto differs = std::mismatch(saved.begin(), saved.end(), again.begin()).first;
    EXPECT_EQ(differs - saved.begin(), saved.size()) << "the first difference";
}

TEST_F(ModelFileTest, HeaderIsComparedWithoutRegardToCase) {
    buildRichModel();
    const QString file = path("case.qvln");
    ASSERT_TRUE(WriteBinaryStream(file));
    QByteArray bytes = readAll(file);
    bytes.replace(1, 20, "QUORVALIN3BINARYFILE");
    writeAll(file, bytes);
    resetToCreation();
    EXPECT_TRUE(OpenBinaryStream(file));
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(nlines, 2);
}

TEST_F(ModelFileTest, SavingOverAFileReplacesItCompletely) {
    const QString file = path("over.qvln");
    writeAll(file, QByteArray(100000, 'x'));
    ASSERT_TRUE(WriteBinaryStream(file));
    EXPECT_EQ(readAll(file).size(), layoutLength(0, 0, {}, 3, 1, 0));
}

// At program start the arrays hold more room than the counts use (a slot for an outline, paths for
// four lines); a save, done or failed, leaves every array as it was.
TEST_F(ModelFileTest, SavingChangesNothingInTheModel) {
    for (const bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "rich model" : "model at start");
        resetToCreation();
        if (rich)
            buildRichModel();
        const QByteArray before = modelSnapshot();
        ASSERT_TRUE(WriteBinaryStream(path("saved.qvln")));
        EXPECT_EQ(modelSnapshot(), before);
        EXPECT_FALSE(WriteBinaryStream(path("missing/folder/run.qvln")));
        EXPECT_EQ(modelSnapshot(), before);
    }
}

} // namespace
