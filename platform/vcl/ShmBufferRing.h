// The book of the shared-memory buffers a window's frames are drawn into and handed to the
// compositor: which buffer the compositor still holds, what each of the others lacks of the back
// surface, and what the next attached buffer changes against the one shown before. It holds no
// pixels, so that the bookkeeping can be checked without a compositor.
#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

class TShmBufferRing {
public:
    // At most MOST buffers are made; two are enough while the compositor gives each back once
    // the next is shown. One left free for SPAREFRAMES frames in a row is no longer needed.
    explicit TShmBufferRing(int32_t most, int32_t spareFrames = 100) : FMost(most), FSpareFrames(spareFrames) {}

    // The next frame into a buffer: copy COPY of the back surface into buffer INDEX (made anew
    // first when FRESH), attach it, damage DAMAGE.
    struct TFrame {
        int32_t Index = 0;
        bool Fresh = false;
        QRegion Copy;
        QRegion Damage;
    };

    // Buffers of SIZE of which AREA shows the back surface (the rest stays black); a new size or
    // area forgets every buffer (and says so). Counts in buffer pixels.
    bool SetShape(QSize size, const QRect& area);
    // The buffer that shows CHANGED (with all it lacked before): a free one, else a new one while
    // fewer than the most are made. None when the compositor holds all: CHANGED is then owed to
    // the next frame.
    std::optional<TFrame> Next(const QRegion& changed);
    // The compositor gave buffer INDEX back.
    void Released(int32_t index);
    // A buffer the compositor does not hold that no frame has been drawn into for the spare
    // frames (one made while the compositor was slow to give buffers back, the first whole
    // frames at a large size): its memory is better given back. None while every one is used.
    std::optional<int32_t> Spare() const;
    // Buffer INDEX is gone; those after it move down one.
    void Drop(int32_t index);
    // The buffers are gone (their surface, the size): the next frame is a whole one.
    void Forget();
    // Something is still to be shown though nothing new changed.
    bool Pending() const { return FAllDamaged || !FOwed.isEmpty(); }
    // What is shown is no longer the last buffer attached: the next frame damages all of it.
    void DamageAll() { FAllDamaged = true; }
    int32_t Count() const { return static_cast<int32_t>(FBuffers.size()); }

private:
    struct TBuffer {
        QRegion Stale;  // where it differs from the back surface
        bool Held = false;
        int32_t Unused = 0;  // frames since it was last drawn into
    };
    int32_t FMost;
    int32_t FSpareFrames;
    QSize FSize;
    QRect FArea;
    std::vector<TBuffer> FBuffers;
    QRegion FOwed;  // changed since the buffer shown last was attached
    bool FAllDamaged = true;
};
