#pragma once

#include "data/TextReader.h"
#include "data/WorkerThreads.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace curvista {

// The plain point lines ahead of a reader, read in parts on several threads. A long line of
// points is most of a large file: the file's bytes are brought into the reader's buffer in
// pieces side by side, its whole lines are cut into parts at line ends, which threads kept for
// the reader's work scan, each taking the next part left, and the reader then moves past what
// was taken as if it had read it. Reads going on at once (the figures of an export's jobs)
// share the cores.
class PointLineParts {
public:
    // How many points a line must have left for its lines to be read so; fewer are read faster
    // on one thread, and the figures of an export run on threads of their own.
    static constexpr std::size_t kFromPoints = std::size_t{1} << 17;
    // Where a scan of whole lines ended and how many points (a line each) it took up to there;
    // it ends before end only at a line it cannot take.
    struct Scanned {
        const char* stop;
        std::size_t points;
    };
    // Scans the lines from p to end (just after a line end) for part, on the part's thread,
    // keeping what it takes with what it took of the part before; a part's first scan starts at
    // Start(part). It must not touch what another part's scan does.
    using Scan = std::function<Scanned(std::size_t part, const char* p, const char* end)>;
    using Start = std::function<void(std::size_t part)>;

    PointLineParts();
    PointLineParts(const PointLineParts&) = delete;
    PointLineParts& operator=(const PointLineParts&) = delete;

    // How many parts a read has at most.
    std::size_t Parts() const { return parts_; }
    // Whether a read now has more than its own thread's core: not beside as many other reads
    // as there are cores.
    bool HasCores() const;
    // Reads at most most points of the lines ahead of reader (at the start of a line), in
    // parts; moves reader past the lines of the points taken and returns how many they are.
    // None when the line ahead is one scan cannot take.
    std::size_t Read(TextReader& reader, std::size_t most, const Start& start, const Scan& scan);
    // How many points part took in the last read, in the file's order after the parts before.
    std::size_t Taken(std::size_t part) const { return taken_[part]; }
    // Moves reader (at the start of a line) past at most most of the lines ahead, whatever
    // they hold, and returns how many; none at the file's end.
    std::size_t Skip(TextReader& reader, std::size_t most);

private:
    // The next bytes of the file into the reader's buffer, in pieces on the threads.
    std::string_view Ahead(TextReader& reader, std::size_t cores);

    SharedCores cores_;
    std::size_t parts_;
    std::vector<std::size_t> taken_;
};

} // namespace curvista
