// What a screen asks of an advert slot it shows: place it over its frame, start it when the
// screen opens and stop it when the screen closes. The slot itself lives with the adverts and
// is owned by the controller; screens only hold this view of it.
#pragma once

namespace vako {

class AdSlot {
  public:
    virtual ~AdSlot() = default;
    /// Places the slot without loading; `reload_sec` is the reload interval in seconds.
    virtual void _setOnly(int x, int y, int width, int height, int reload_sec) = 0;
    /// The owner wants the slot shown / no longer wants it.
    virtual void _start() = 0;
    virtual void _stop() = 0;
};

} // namespace vako
