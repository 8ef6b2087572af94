/*
 * Compares two texts by lines and prints the differences as hunks. UnifiedDiff cuts both texts
 * into lines, gives equal lines equal numbers, and has ShortestEdit turn the two number lists into
 * one ordered script of kept, removed and added lines. It then groups that script into hunks and
 * prints them from the original lines. The lines are views into the caller's texts, so nothing is
 * copied until the output is built.
 */
#include "text/line_diff.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Each line keeps its line feed, so "a\nb" gives "a\n" and "b", and a final line feed adds no
// empty line after it. An empty text has no lines.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(at, next - at));
        at = next;
    }
    return lines;
}

enum class Op { same, removed, added };

// Both indices are filled in for each kind of edit. On an added line oldLine is the number of old
// lines before it, and on a removed line newLine is the number of new lines before it; hunk
// headers rely on this.
struct Edit {
    Op op;
    int oldLine; // index into the old lines (same, removed)
    int newLine; // index into the new lines (same, added)
};

// The shortest edit script (Myers): line numbers stand in for the lines, so
// that each comparison is one of two integers.
std::vector<Edit> ShortestEdit(const std::vector<int>& a, const std::vector<int>& b)
{
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    const int max = n + m;
    // Holds the furthest x reached on each diagonal k = x - y, shifted by offset because k can be
    // negative. The zero on diagonal 1 lets round 0 start at x = 0.
    std::vector<int> v(2 * static_cast<std::size_t>(max) + 3, 0);
    const int offset = max + 1;
    // The furthest points of every round, kept for the walk back.
    std::vector<std::vector<int>> rounds;
    int found = -1;
    for (int d = 0; d <= max && found < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            // A diagonal is reached by adding a line from k + 1, which keeps x, or by removing one
            // from k - 1, which raises x by one. On a tie the removal wins, since it gets further.
            int x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1]
                                                                                   : v[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            v[offset + k] = x;
            if (x >= n && y >= m)
                found = d;
        }
        // Round d touches diagonals -d to d, so only those 2d + 1 entries are saved; diagonal k
        // then sits at index k + d.
        rounds.emplace_back(v.begin() + offset - d, v.begin() + offset + d + 1);
    }

    std::vector<Edit> edits;
    int x = n;
    int y = m;
    for (int d = found; d > 0; --d) {
        const std::vector<int>& before = rounds[d - 1];
        const auto at = [&](int k) { return before[k + d - 1]; };
        const int k = x - y;
        // This must stay the same choice as in the forward pass, ties included, or the walk back
        // leaves the path that was found.
        const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
        const int prevK = down ? k + 1 : k - 1;
        const int prevX = at(prevK);
        const int prevY = prevX - prevK;
        while (x > prevX && y > prevY) {
            --x;
            --y;
            edits.push_back({Op::same, x, y});
        }
        if (down)
            edits.push_back({Op::added, x, --y});
        else
            edits.push_back({Op::removed, --x, y});
    }
    // What remains belongs to round 0: the equal lines both texts begin with.
    while (x > 0 && y > 0) {
        --x;
        --y;
        edits.push_back({Op::same, x, y});
    }
    std::reverse(edits.begin(), edits.end());
    return edits;
}

// Turns a zero-based start into the header's one-based form, leaving out a count of 1: (4, 3)
// gives "5,3", (4, 1) gives "5" and (4, 0) gives "4,0".
std::string Range(int start, int count)
{
    // An empty range names the line before it.
    std::string text = std::to_string(count == 0 ? start : start + 1);
    if (count != 1)
        text += "," + std::to_string(count);
    return text;
}

void AppendLine(std::string& out, char mark, std::string_view line)
{
    out += mark;
    out += line;
    if (line.empty() || line.back() != '\n')
        out += "\n\\ No newline at end of file\n";
}

} // namespace

std::string UnifiedDiff(std::string_view oldText, std::string_view newText, std::string_view oldName,
                        std::string_view newName, int context)
{
    if (oldText == newText)
        return {};
    const std::vector<std::string_view> oldLines = SplitLines(oldText);
    const std::vector<std::string_view> newLines = SplitLines(newText);
    std::unordered_map<std::string_view, int> numbers;
    const auto number = [&numbers](std::string_view line) {
        // emplace leaves a known line's number alone, and a new line gets the map's size before
        // insertion: lines x, y, x become 0, 1, 0.
        return numbers.emplace(line, static_cast<int>(numbers.size())).first->second;
    };
    std::vector<int> a;
    std::vector<int> b;
    for (std::string_view line : oldLines)
        a.push_back(number(line));
    for (std::string_view line : newLines)
        b.push_back(number(line));
    const std::vector<Edit> edits = ShortestEdit(a, b);

    std::string out = "--- " + std::string(oldName) + "\n+++ " + std::string(newName) + "\n";
    const int count = static_cast<int>(edits.size());
    int i = 0;
    while (i < count) {
        // The next change, and the hunk around it: changes closer than twice
        // the context share one.
        while (i < count && edits[i].op == Op::same)
            ++i;
        if (i == count)
            break;
        const int begin = std::max(0, i - context);
        int end = i;
        // With a context of 3, six unchanged lines between two changes keep them in one hunk and a
        // seventh splits them. The next hunk's leading context therefore can't overlap this one's
        // trailing context.
        for (int sameRun = 0; end < count; ++end) {
            sameRun = edits[end].op == Op::same ? sameRun + 1 : 0;
            if (sameRun > 2 * context)
                break;
        }
        end = std::min(count, end);
        // Trim the trailing unchanged lines to the context.
        int last = end;
        while (last > begin && edits[last - 1].op == Op::same)
            --last;
        end = std::min(end, last + context);

        int oldCount = 0;
        int newCount = 0;
        for (int e = begin; e < end; ++e) {
            oldCount += edits[e].op != Op::added;
            newCount += edits[e].op != Op::removed;
        }
        // Works even if the hunk opens with an added line: one line added to an empty text gives
        // "@@ -0,0 +1 @@".
        const int oldStart = edits[begin].oldLine;
        const int newStart = edits[begin].newLine;
        out += "@@ -" + Range(oldStart, oldCount) + " +" + Range(newStart, newCount) + " @@\n";
        for (int e = begin; e < end; ++e) {
            const Edit& edit = edits[e];
            switch (edit.op) {
            case Op::same:
                AppendLine(out, ' ', oldLines[edit.oldLine]);
                break;
            case Op::removed:
                AppendLine(out, '-', oldLines[edit.oldLine]);
                break;
            case Op::added:
                AppendLine(out, '+', newLines[edit.newLine]);
                break;
            }
        }
        i = end;
    }
    return out;
}
