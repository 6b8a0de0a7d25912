// Runs inside the core's module, before it loads its WebAssembly. The
// WebAssembly is in this very script, as a data: address; the loader would
// first try to fetch() that address, which the page's Content-Security-Policy
// refuses (it allows no connection at all), and only then decode it. Decode
// it straight away instead, natively where the engine can, and compile it
// off the main thread: the page stays free for whoever types meanwhile, and
// a shared address's result waits for its text's script in any case, which
// the page asks for once the core has worked out the number.
Module['instantiateWasm'] = function (imports, receiveInstance) {
    var bytes = typeof Uint8Array['fromBase64'] == 'function'
        ? Uint8Array['fromBase64'](wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1))
        : tryParseAsDataURI(wasmBinaryFile);
    WebAssembly.instantiate(bytes, imports).then(function (made) {
        receiveInstance(made['instance'], made['module']);
    }, abort);
    return {};
};
