#include "data/PointLineParts.h"

#include <algorithm>
#include <atomic>

namespace curvista {

namespace {

// What a read brings into the buffer at once, in pieces of at least a MB that start a page of
// the file; the least a part is worth handing out; how many parts a thread has, so that the
// threads end their read at about the same time; what a part scans between two looks at whether
// an earlier part has already stopped short.
constexpr std::size_t kReadBytes = 8 << 20;
constexpr std::size_t kPieceBytes = 1 << 20;
constexpr std::int64_t kPage = 4096;
constexpr std::size_t kPartBytes = 128 << 10;
constexpr std::size_t kPartsPerThread = 4;
constexpr std::size_t kScanBytes = 32 << 10;

// The first line end at or after at, or end.
const char* NextLineStart(const char* at, const char* end) {
    while (at < end && at[-1] != '\n')
        ++at;
    return at;
}

} // namespace

PointLineParts::PointLineParts() : parts_(kPartsPerThread * cores_.All()), taken_(parts_) {}

bool PointLineParts::HasCores() const {
    return cores_.Cores() > 1;
}

std::string_view PointLineParts::Ahead(TextReader& reader, std::size_t cores) {
    return reader.LinesAhead(
        kReadBytes, [&](char* to, std::size_t bytes, std::int64_t offset) -> std::int64_t {
            // Pieces that start a page of the file, a core each; what was got runs up to the
            // first piece the file ended in, and the first failure before it fails it all.
            const std::size_t pieces = std::clamp<std::size_t>(bytes / kPieceBytes, 1, cores);
            std::vector<std::size_t> bounds(pieces + 1, bytes);
            bounds[0] = 0;
            for (std::size_t i = 1; i < pieces; ++i) {
                const std::int64_t at = offset + static_cast<std::int64_t>(bytes * i / pieces);
                bounds[i] = static_cast<std::size_t>(at - at % kPage - offset);
            }
            std::vector<std::int64_t> got(pieces);
            cores_.Run(pieces, cores, [&](std::size_t i) {
                got[i] = reader.ReadAt(to + bounds[i], bounds[i + 1] - bounds[i],
                                       offset + static_cast<std::int64_t>(bounds[i]));
            });
            std::int64_t total = 0;
            for (std::size_t i = 0; i < pieces; ++i) {
                if (got[i] < 0) return total > 0 ? total : got[i];
                total += got[i];
                if (got[i] < static_cast<std::int64_t>(bounds[i + 1] - bounds[i])) break;
            }
            return total;
        });
}

std::size_t PointLineParts::Skip(TextReader& reader, std::size_t most) {
    const std::string_view ahead = Ahead(reader, cores_.Cores());
    const char* const end = ahead.data() + ahead.size();
    auto lines = static_cast<std::size_t>(TextReader::LineEnds(ahead.data(), end));
    const char* stop = end;
    if (lines > most) {
        stop = TextReader::AfterLines(ahead.data(), end, most);
        lines = most;
    }
    reader.TakeLines(static_cast<std::size_t>(stop - ahead.data()),
                     static_cast<std::int64_t>(lines));
    return lines;
}

std::size_t PointLineParts::Read(TextReader& reader, std::size_t most, const Start& start,
                                 const Scan& scan) {
    std::fill(taken_.begin(), taken_.end(), 0);
    const std::size_t cores = cores_.Cores();
    std::string_view ahead = Ahead(reader, cores);
    // The parts end with the line of the last point wanted: what follows is not points.
    ahead = {ahead.data(),
             static_cast<std::size_t>(TextReader::AfterLines(ahead.data(), ahead.end(), most) -
                                      ahead.data())};
    if (ahead.empty()) return 0;
    const std::size_t parts =
        cores == 1 ? 1
                   : std::clamp<std::size_t>(ahead.size() / kPartBytes, 1, kPartsPerThread * cores);
    std::vector<const char*> bounds(parts + 1, ahead.end());
    bounds[0] = ahead.data();
    for (std::size_t i = 1; i < parts; ++i)
        bounds[i] = NextLineStart(std::max(bounds[i - 1], ahead.data() + ahead.size() * i / parts),
                                  ahead.end());
    // The parts after the first that stops short are of no use and end early.
    std::vector<const char*> stops(parts);
    std::atomic<std::size_t> firstShort = parts;
    const auto read = [&](std::size_t i) {
        start(i);
        const char* p = bounds[i];
        while (p < bounds[i + 1] && firstShort.load(std::memory_order_relaxed) > i) {
            const char* to = NextLineStart(std::min(p + kScanBytes, bounds[i + 1]), bounds[i + 1]);
            const Scanned scanned = scan(i, p, to);
            taken_[i] += scanned.points;
            p = scanned.stop;
            if (p != to) break;
        }
        stops[i] = p;
        if (p != bounds[i + 1]) {
            std::size_t first = firstShort.load();
            while (i < first && !firstShort.compare_exchange_weak(first, i)) {
            }
        }
    };
    cores_.Run(parts, cores, read);
    // What was taken runs up to where the first part that stopped short stopped.
    std::size_t total = 0;
    const char* end = ahead.data();
    for (std::size_t i = 0; i < parts; ++i) {
        total += taken_[i];
        end = stops[i];
        if (stops[i] != bounds[i + 1]) {
            std::fill(taken_.begin() + static_cast<std::ptrdiff_t>(i) + 1, taken_.end(), 0);
            break;
        }
    }
    reader.TakeLines(static_cast<std::size_t>(end - ahead.data()),
                     static_cast<std::int64_t>(total));
    return total;
}

} // namespace curvista
