/*
 * Keeps, for each buffer, the region where it lags behind the back surface, and for the whole ring
 * the region the screen is still owed. A change is added to both; handing out a buffer clears its
 * own lag and the debt, while the other buffers keep theirs. An index is a position in the vector,
 * so a caller's parallel list must lose the same entry whenever one is dropped.
 */
#include "ShmBufferRing.h"

bool TShmBufferRing::SetShape(QSize size, const QRect& area)
{
    const QRect inside = area & QRect(QPoint(0, 0), size);
    if (size == FSize && inside == FArea)
        return false;
    FSize = size;
    FArea = inside;
    Forget();
    return true;
}

std::optional<TShmBufferRing::TFrame> TShmBufferRing::Next(const QRegion& changed)
{
    const QRegion change = changed & FArea;
    FOwed += change;
    for (TBuffer& buffer : FBuffers)
        buffer.Stale += change;
    TFrame frame;
    frame.Index = -1;
    for (size_t i = 0; i < FBuffers.size() && frame.Index < 0; ++i)
        if (!FBuffers[i].Held)
            frame.Index = static_cast<int32_t>(i);
    if (frame.Index < 0) {
        // The change is already booked above, so the caller can retry with an empty region.
        if (Count() >= FMost)
            return std::nullopt;
        FBuffers.push_back(TBuffer{QRegion(FArea), false, 0});
        frame.Index = Count() - 1;
        frame.Fresh = true;
    }
    for (TBuffer& other : FBuffers)
        ++other.Unused;
    TBuffer& buffer = FBuffers[static_cast<size_t>(frame.Index)];
    buffer.Unused = 0;
    frame.Copy = buffer.Stale;
    // A buffer that sat out two shown frames copies their changes and this one, but damages only
    // this one.
    frame.Damage = FAllDamaged ? QRegion(QRect(QPoint(0, 0), FSize)) : FOwed;
    buffer.Stale = QRegion();
    buffer.Held = true;
    FOwed = QRegion();
    FAllDamaged = false;
    return frame;
}

void TShmBufferRing::Released(int32_t index)
{
    if (index >= 0 && index < Count())
        FBuffers[static_cast<size_t>(index)].Held = false;
}

std::optional<int32_t> TShmBufferRing::Spare() const
{
    for (size_t i = 0; i < FBuffers.size(); ++i)
        if (!FBuffers[i].Held && FBuffers[i].Unused >= FSpareFrames)
            return static_cast<int32_t>(i);
    return std::nullopt;
}

void TShmBufferRing::Drop(int32_t index)
{
    if (index >= 0 && index < Count())
        FBuffers.erase(FBuffers.begin() + index);
}

void TShmBufferRing::Forget()
{
    FBuffers.clear();
    FOwed = QRegion();
    FAllDamaged = true;
}
