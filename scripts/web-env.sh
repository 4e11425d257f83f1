# Sourced by the web scripts: the settings Debian's emscripten needs on this kind of machine.
# emscripten writes its cache: it gets a writable copy of the packaged one.
EM_CACHE=${EM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brastovel-emcache}
if [ ! -d "$EM_CACHE" ]; then
  mkdir -p "$(dirname "$EM_CACHE")"
  cp -r /usr/share/emscripten/cache "$EM_CACHE"
fi
export EM_CACHE
# emscripten's tools load node modules from Debian's folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
