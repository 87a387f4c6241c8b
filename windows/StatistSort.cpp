// The hall of fame's order, best first, with records of equal scores in the order that the exchange
// sort of the hall of fame leaves them (for i, for j > i, exchange when the score at i is less than
// the one at j), found without its n * n comparisons.
//
// How that sort moves records of one score s: each pass carries the best record it has met so far
// and leaves it in the place of the next better one, so a record of score s moves only when it is
// the first of its score still to be placed and meets a better record after it. Looked at among the
// records of score s and the better ones alone, a pass that starts at a better record moves none of
// score s; one that starts at a run of records of score s moves the first of the run to its end and
// uses up the better record after the run; once no better record is left, the records of score s
// are placed as they stand. So the records of score s, in file order, end up as the run that takes
// them one by one and, after each, turns left by as many places as there are better records between
// it and the next one of score s (or the end of the file).
#include "Statist.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The free places among 0 to n - 1, all free at first: the k-th of them found and taken in
// logarithmic time.
class TFreePlaces {
public:
    explicit TFreePlaces(size_t size) : FTree(size + 1, 0)
    {
        for (size_t i = 1; i <= size; ++i)
            FTree[i] = static_cast<uint32_t>(i & (~i + 1));
    }
    void Take(size_t place)
    {
        for (size_t i = place + 1; i < FTree.size(); i += i & (~i + 1))
            --FTree[i];
    }
    // The free place that has k free ones before it.
    size_t Nth(uint32_t k) const
    {
        size_t at = 0;
        for (size_t step = std::bit_floor(FTree.size()); step > 0; step >>= 1)
            if (at + step < FTree.size() && FTree[at + step] <= k) {
                at += step;
                k -= FTree[at];
            }
        return at;
    }

private:
    std::vector<uint32_t> FTree;
};

// The order of one score's records from their file places and, after each, the number of better
// records before the next of the score. The run is kept as a line read from a start mark round to
// it again: a record joins just before the mark, a turn moves the mark on. Where each joined is
// found afterwards, from the last joined back to the first, among the places the later ones left.
void PlaceRun(const std::vector<uint32_t>& places, const std::vector<uint32_t>& turns, std::vector<uint32_t>& order)
{
    const size_t g = places.size();
    std::vector<uint32_t> joinedAt(g);
    size_t mark = 0;
    for (size_t j = 0; j < g; ++j) {
        joinedAt[j] = static_cast<uint32_t>(mark);
        mark = (mark + 1 + turns[j]) % (j + 1);
    }
    std::vector<uint32_t> line(g);
    TFreePlaces free(g);
    for (size_t j = g; j-- > 0;) {
        const size_t slot = free.Nth(joinedAt[j]);
        free.Take(slot);
        line[slot] = places[j];
    }
    order.insert(order.end(), line.begin() + static_cast<ptrdiff_t>(mark), line.end());
    order.insert(order.end(), line.begin(), line.begin() + static_cast<ptrdiff_t>(mark));
}

// The records by score, best first, and for each how many before it in the file score better:
// counted while a merge sort puts them in order. Equal scores stand last place first.
struct TRanked {
    int32_t Score;
    uint32_t Place;
    uint32_t BetterBefore;
};

std::vector<TRanked> RankRecords(const std::vector<THeroRecord>& records)
{
    const size_t n = records.size();
    std::vector<TRanked> ranked(n), merged(n);
    for (size_t i = 0; i < n; ++i)
        ranked[i] = {records[i].Score, static_cast<uint32_t>(i), 0};
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t low = 0; low < n; low += 2 * width) {
            const size_t middle = std::min(low + width, n);
            const size_t high = std::min(low + 2 * width, n);
            size_t left = low, right = middle, out = low;
            // A record of the right half passes the left half's records of its score: only the
            // better ones before it are counted.
            while (left < middle && right < high) {
                if (ranked[left].Score > ranked[right].Score)
                    merged[out++] = ranked[left++];
                else {
                    merged[out] = ranked[right++];
                    merged[out++].BetterBefore += static_cast<uint32_t>(left - low);
                }
            }
            while (left < middle)
                merged[out++] = ranked[left++];
            while (right < high) {
                merged[out] = ranked[right++];
                merged[out++].BetterBefore += static_cast<uint32_t>(middle - low);
            }
        }
        ranked.swap(merged);
    }
    return ranked;
}

}  // namespace

void SortHeroRecords(std::vector<THeroRecord>& records)
{
    const size_t n = records.size();
    const std::vector<TRanked> ranked = RankRecords(records);
    std::vector<uint32_t> order;
    order.reserve(n);
    std::vector<uint32_t> places, turns;
    for (size_t first = 0; first < n;) {
        size_t last = first + 1;
        while (last < n && ranked[last].Score == ranked[first].Score)
            ++last;
        // The score's records in file order, and after each the better records up to the next
        // (all better ones stand before the first of the score in the ranking).
        places.clear();
        turns.clear();
        bool turning = false;
        for (size_t k = last; k-- > first;) {
            const uint32_t betterToNext = k > first ? ranked[k - 1].BetterBefore : static_cast<uint32_t>(first);
            places.push_back(ranked[k].Place);
            turns.push_back(betterToNext - ranked[k].BetterBefore);
            turning = turning || (places.size() > 1 && turns.back() % places.size() != 0);
        }
        if (turning)
            PlaceRun(places, turns, order);
        else
            order.insert(order.end(), places.begin(), places.end());
        first = last;
    }

    std::vector<THeroRecord> sorted;
    sorted.reserve(n);
    for (const uint32_t place : order)
        sorted.push_back(std::move(records[place]));
    records = std::move(sorted);
}
