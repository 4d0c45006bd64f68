#include "inn/Shujinkou.hpp"

#include "inn/ClipUtil.hpp"

namespace vako {

Shujinkou::Shujinkou(platform::ClipLibrary& lib) {
    lib.build(*this, "Shujinkou");
    stop();
    setMouseOff(*this);
}

void Shujinkou::setMuki(int n) {
    mukiNo = n;
    stopAt(this, n + 1);
}

} // namespace vako
