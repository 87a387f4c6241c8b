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
        if (Count() >= FMost)
            return std::nullopt;
        FBuffers.push_back(TBuffer{QRegion(FArea), false});
        frame.Index = Count() - 1;
        frame.Fresh = true;
    }
    TBuffer& buffer = FBuffers[static_cast<size_t>(frame.Index)];
    frame.Copy = buffer.Stale;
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

void TShmBufferRing::Forget()
{
    FBuffers.clear();
    FOwed = QRegion();
    FAllDamaged = true;
}
