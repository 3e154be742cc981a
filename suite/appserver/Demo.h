#pragma once
// The demo that a new database starts with: two companies with a logo, a dozen
// shifts each, a few work groups, the suite's programs and the users' companies.

namespace appserver {

class Storage;

void SeedDemo(Storage& storage);

} // namespace appserver
