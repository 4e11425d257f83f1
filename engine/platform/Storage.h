#pragma once
// Written files reach lasting storage. On the desktop a finished write is already there; in a
// browser the data folder lives in memory and is copied to the browser's storage after each save.
namespace eng {

void storageWritten();

}  // namespace eng
