#include "online/MyDB.hpp"

namespace vako {

void MyDB::_install(const std::string& /*domain*/, const std::string& /*appName*/,
                    const std::shared_ptr<MyFileObject>& /*so*/, int /*os*/) {}

} // namespace vako
