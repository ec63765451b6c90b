/*
 * Turns the edits of one plot file into JSON and back, and keeps them in a file of their own in
 * the store's directory. Load reads the bytes within a size limit and hands them to EditsFromJson,
 * which checks each value it uses through Fields and throws EditsFormatError at the first wrong
 * one. The error's newer flag then decides whether Load leaves the file in place or moves it
 * aside. Load reports trouble in its result, while Save throws OutputError. A caller must not save
 * once Load has cleared writable, since Save does not check this itself.
 */
#include "app/EditsStore.h"

#include "render/OutputFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace curvista {

namespace {

const QString kFormat = QStringLiteral("CURVISTA figure edits");
// The position here is the index into the titles array, for writing and reading alike. Reordering
// the names would put titles already stored on other lines, and a renamed key would be passed over
// in reading without an error.
constexpr const char* kTitleKeys[kTitleLines] = {"top", "legend", "yAxis", "xAxis", "bottom"};

// Reads one JSON value after another, naming where a wrong one stands.
class Fields {
public:
    // where is the path of this object from the root, such as figures[0].block, and is empty for
    // the root itself. It serves only the error messages.
    Fields(const QJsonObject& object, std::string where)
        : object_(object), where_(std::move(where)) {}

    // Optional fields are asked for with this first, because Value throws when the name is
    // missing.
    bool Has(const char* name) const { return object_.contains(QLatin1String(name)); }
    QJsonValue Value(const char* name) const {
        const QJsonValue value = object_.value(QLatin1String(name));
        if (value.isUndefined()) Fail(name, "is missing");
        return value;
    }
    long long Integer(const char* name, long long least, long long most) const {
        const QJsonValue value = Value(name);
        // A value that is no number becomes NaN, which is unequal to its own floor and so fails
        // the test below. 2.5 fails as well, its floor being 2, while 3.0 passes as 3.
        const double number = value.toDouble(std::nan(""));
        if (!value.isDouble() || number != std::floor(number) ||
            number < static_cast<double>(least) || number > static_cast<double>(most))
            Fail(name, "is not a whole number from " + std::to_string(least) + " to " +
                           std::to_string(most));
        // The cast comes after the range check, so it cannot overflow.
        return static_cast<long long>(number);
    }
    int Int(const char* name, long long least, long long most) const {
        // Narrows without a check of its own: least and most must themselves lie within the range
        // of int.
        return static_cast<int>(Integer(name, least, most));
    }
    float Single(const char* name) const {
        const QJsonValue value = Value(name);
        const double number = value.toDouble();
        // Written as a negated comparison so that NaN would be refused too. A number such as 1e39
        // is a valid double but exceeds the largest float, about 3.4e38, and is refused before the
        // cast.
        if (!value.isDouble() || !(std::fabs(number) <= std::numeric_limits<float>::max()))
            Fail(name, "is not a number of single precision");
        return static_cast<float>(number);
    }
    QString Text(const char* name) const {
        const QJsonValue value = Value(name);
        if (!value.isString()) Fail(name, "is not a text");
        return value.toString();
    }
    QJsonObject Object(const char* name) const {
        const QJsonValue value = Value(name);
        if (!value.isObject()) Fail(name, "is not an object");
        return value.toObject();
    }
    QJsonArray Array(const char* name) const {
        const QJsonValue value = Value(name);
        if (!value.isArray()) Fail(name, "is not a list");
        return value.toArray();
    }
    std::string Where(const char* name) const {
        // In the object at figures[0].block, the name rows gives figures[0].block.rows.
        return where_.empty() ? std::string(name) : where_ + "." + name;
    }
    [[noreturn]] void Fail(const char* name, const std::string& what) const {
        // The false marks the file as damaged rather than newer, so Load will move it aside.
        throw EditsFormatError(Where(name) + " " + what, false);
    }

private:
    QJsonObject object_;
    std::string where_;
};

QJsonObject ElementOf(const QJsonArray& list, qsizetype i, const std::string& where) {
    if (!list[i].isObject())
        throw EditsFormatError(where + "[" + std::to_string(i) + "] is not an object", false);
    return list[i].toObject();
}

QJsonObject BlockToJson(const GrfFigure& block) {
    QJsonArray rows;
    for (const GrfLine& row : block.lines)
        rows.append(QJsonObject{{QStringLiteral("colour"), row.grfLineColor},
                                {QStringLiteral("type"), row.grfLineType},
                                {QStringLiteral("symbol"), row.grfLineSymbol}});
    // The limits are widened from float to double, which is exact, so Single gets the same float
    // back when the file is read. The names must match those asked for in BlockFromJson.
    return {{QStringLiteral("polar"), block.grfPolar},
            {QStringLiteral("ifAuto"), block.grfIfAuto},
            {QStringLiteral("xMin"), static_cast<double>(block.grfXMin)},
            {QStringLiteral("xMax"), static_cast<double>(block.grfXMax)},
            {QStringLiteral("yMin"), static_cast<double>(block.grfYMin)},
            {QStringLiteral("yMax"), static_cast<double>(block.grfYMax)},
            {QStringLiteral("xMajor"), block.grfXMajor},
            {QStringLiteral("yMajor"), block.grfYMajor},
            {QStringLiteral("rows"), rows}};
}

GrfFigure BlockFromJson(const Fields& fields) {
    GrfFigure block;
    block.grfPolar = fields.Int("polar", 0, 1);
    block.grfIfAuto = fields.Int("ifAuto", -32768, 32767);
    block.grfXMin = fields.Single("xMin");
    block.grfXMax = fields.Single("xMax");
    block.grfYMin = fields.Single("yMin");
    block.grfYMax = fields.Single("yMax");
    block.grfXMajor = fields.Int("xMajor", -32768, 32767);
    block.grfYMajor = fields.Int("yMajor", -32768, 32767);
    const QJsonArray rows = fields.Array("rows");
    // Rows are named by their index from 0, so a fault in the second row of figure entry 0 is told
    // as figures[0].block.rows[1].type.
    const std::string where = fields.Where("rows");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Fields row(ElementOf(rows, i, where), where + "[" + std::to_string(i) + "]");
        GrfLine line;
        line.grfLineColor = row.Int("colour", -32768, 32767);
        // The range alone would let 4 through, so the next line refuses that one value within it.
        line.grfLineType = row.Int("type", 0, 5);
        if (line.grfLineType == 4) row.Fail("type", "is not a pen style (0, 1, 2, 3 or 5)");
        line.grfLineSymbol = row.Int("symbol", -32768, 32767);
        block.lines.push_back(line);
    }
    return block;
}

// The reason of the last failed call, as the system words it.
std::string SystemReason() {
    // errno lasts only until another call sets it, so the text has to be taken before the
    // descriptor is closed.
    return std::strerror(errno);
}

} // namespace

QByteArray EditsToJson(const QString& plotFile, const PlotFileEdits& edits) {
    QJsonArray figures;
    for (const auto& [figure, record] : edits) {
        QJsonObject titles;
        // Only titles that were edited are written. A missing key reads back as no edit, whereas
        // an empty text is written and stays an edit to an empty title.
        for (int t = 0; t < kTitleLines; ++t)
            if (record.texts.titles[t])
                titles.insert(QLatin1String(kTitleKeys[t]), *record.texts.titles[t]);
        QJsonArray keys;
        for (const auto& [line, text] : record.texts.keys)
            keys.append(
                QJsonObject{{QStringLiteral("line"), line}, {QStringLiteral("text"), text}});
        QJsonObject entry{{QStringLiteral("figure"), figure},
                          {QStringLiteral("lines"), record.lines},
                          {QStringLiteral("titles"), titles},
                          {QStringLiteral("keys"), keys}};
        if (record.block) entry.insert(QStringLiteral("block"), BlockToJson(*record.block));
        figures.append(entry);
    }
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("version"), EditsStore::kVersion},
                           {QStringLiteral("plotFile"), plotFile},
                           {QStringLiteral("figures"), figures}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Takes the whole file or nothing: the first fault throws and the records read so far are dropped.
// Names that are not asked for are ignored.
PlotFileEdits EditsFromJson(const QByteArray& json, const QString& plotFile) {
    QJsonParseError parsed{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        throw EditsFormatError("it is no JSON (" + parsed.errorString().toStdString() +
                                   " at byte " + std::to_string(parsed.offset) + ")",
                               false);
    if (!document.isObject()) throw EditsFormatError("it holds no JSON object", false);
    const Fields root(document.object(), "");
    // Has is asked first so that JSON without a format gets this message instead of one about a
    // missing field.
    if (!root.Has("format") || root.Value("format") != QJsonValue(kFormat))
        throw EditsFormatError("it is not a file of figure edits", false);
    const long long version = root.Integer("version", 1, std::numeric_limits<int>::max());
    // Checked before the remaining fields, so that a later format with a different layout is
    // reported as newer and left in place, not taken for damage.
    if (version > EditsStore::kVersion)
        throw EditsFormatError("it is of format " + std::to_string(version) +
                                   ", and this CURVISTA reads format " +
                                   std::to_string(EditsStore::kVersion),
                               true);
    if (root.Text("plotFile") != plotFile) root.Fail("plotFile", "names another plot file");
    PlotFileEdits edits;
    const QJsonArray figures = root.Array("figures");
    for (qsizetype i = 0; i < figures.size(); ++i) {
        const std::string where = "figures[" + std::to_string(i) + "]";
        const Fields entry(ElementOf(figures, i, "figures"), where);
        const int figure = entry.Int("figure", 1, std::numeric_limits<int>::max());
        // A second entry for a figure is refused, as it would otherwise silently replace the
        // first. The lines of the keys below are held to the same rule.
        if (edits.contains(figure)) entry.Fail("figure", "is there twice");
        FigureRecord record;
        record.lines = entry.Int("lines", 0, std::numeric_limits<int>::max());
        const Fields titles(entry.Object("titles"), entry.Where("titles"));
        for (int t = 0; t < kTitleLines; ++t)
            if (titles.Has(kTitleKeys[t])) record.texts.titles[t] = titles.Text(kTitleKeys[t]);
        const QJsonArray keys = entry.Array("keys");
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const std::string at = entry.Where("keys") + "[" + std::to_string(k) + "]";
            const Fields key(ElementOf(keys, k, entry.Where("keys")), at);
            const int line = key.Int("line", 1, std::numeric_limits<int>::max());
            if (record.texts.keys.contains(line)) key.Fail("line", "is there twice");
            record.texts.keys[line] = key.Text("text");
        }
        if (entry.Has("block"))
            record.block = BlockFromJson(Fields(entry.Object("block"), entry.Where("block")));
        edits[figure] = std::move(record);
    }
    return edits;
}

QString EditsStore::UserDirectory() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty result means the system names no data directory; Load gives up at once on a store
    // whose directory is empty.
    return data.isEmpty() ? QString() : data + QStringLiteral("/curvista/edits");
}

QString EditsStore::FileFor(const QString& plotFile) const {
    const QByteArray digest =
        QCryptographicHash::hash(plotFile.toUtf8(), QCryptographicHash::Sha256).toHex();
    // The 32 hexadecimal digits are the first 16 bytes of the digest, so the name has a fixed
    // length and no separators whatever the plot file is called. Another spelling of the same path
    // gives another file, so callers must pass a settled form of it.
    return directory_ + '/' + QString::fromLatin1(digest.left(32)) + QStringLiteral(".json");
}

EditsStore::Loaded EditsStore::Load(const QString& plotFile) const {
    Loaded loaded;
    if (directory_.isEmpty()) {
        // Without a directory nothing can be kept, and this is not told as a problem.
        loaded.writable = false;
        return loaded;
    }
    const QString path = FileFor(plotFile);
    const std::string name = path.toStdString();
    const std::string told = "The edits kept for " + plotFile.toStdString();
    // Not blocking on a named pipe, and no more than a store file can hold.
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // No file is the ordinary case of a plot file without edits. With other errors a file may
        // well be there, so writable is cleared to keep a later Save from replacing it.
        if (errno != ENOENT) {
            loaded.problem = told + " cannot be read (" + name + ": " + SystemReason() +
                             "): the figures show what the files say, and edits made now are "
                             "kept for this run only.";
            loaded.writable = false;
        }
        return loaded;
    }
    std::string bytes;
    std::string damage;
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer is for the very file that will
    // be read.
    if (fstat(fd, &info) != 0) {
        damage = SystemReason();
    } else if (!S_ISREG(info.st_mode)) {
        damage = "it is not a regular file";
    } else if (info.st_size > kMostBytes) {
        // The shift turns bytes into units of 1048576: a limit of 8388608 would be told as 8 MB.
        damage = "it is larger than " + std::to_string(kMostBytes >> 20) + " MB";
    } else {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        // One read may return fewer bytes than asked for, so it is repeated from where the last
        // ended. An interrupted call is tried again, and the end of the file stops the loop.
        while (got < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        // If the file shrank after fstat, this cuts off the zero bytes that resize put in the
        // unread tail.
        bytes.resize(got);
    }
    close(fd);
    // Damage found above skips the parser and goes straight to the move. An empty file does get
    // here, and fails as no JSON.
    if (damage.empty()) {
        try {
            loaded.edits = EditsFromJson(QByteArray::fromStdString(bytes), plotFile);
            return loaded;
        } catch (const EditsFormatError& error) {
            if (error.newer) {
                loaded.problem = told + " (" + name +
                                 ") are left as they are and not used: " + error.what() +
                                 ". Edits made now are kept for this run only.";
                // The file stays at its path, so saving must be off or the newer program's edits
                // would be overwritten.
                loaded.writable = false;
                return loaded;
            }
            damage = error.what();
        }
    }
    // Kept aside whole: a later look, or a later program, may still make use of it.
    QString aside = path + QStringLiteral(".damaged");
    // The first free name is taken, so earlier damaged files survive: with .damaged present the
    // next is .damaged-2, then .damaged-3.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-%1").arg(n);
    // After the move the path is free, and edits made now can be saved there. If the move fails,
    // the file is still at the path and writable is cleared to protect it.
    if (QFile::rename(path, aside)) {
        loaded.problem = told + " could not be read (" + name + ": " + damage +
                         "): the file was moved to " + aside.toStdString() +
                         ", and the figures show what the files say.";
    } else {
        loaded.problem = told + " could not be read (" + name + ": " + damage +
                         "): the figures show what the files say, and edits made now are kept "
                         "for this run only.";
        loaded.writable = false;
    }
    return loaded;
}

void EditsStore::Save(const QString& plotFile, const PlotFileEdits& edits) const {
    const QString path = FileFor(plotFile);
    // No edits are stored as no file, which Load reads back as the ordinary empty case. A file
    // that is already absent counts as success.
    if (edits.empty()) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw OutputError("Cannot remove " + path.toStdString() + ".");
        return;
    }
    // mkpath makes missing parent directories as well, and succeeds if the directory is already
    // there.
    if (!QDir().mkpath(directory_))
        throw OutputError("Cannot write " + path.toStdString() + ": its directory cannot be made.");
    OutputFile file(path.toStdString(), "the edits file ");
    file.Write(EditsToJson(plotFile, edits).toStdString());
    file.Commit();
}

} // namespace curvista
