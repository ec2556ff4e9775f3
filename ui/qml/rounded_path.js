.pragma library

// SVG path of a w x h rectangle with corner radius r, for Shape items.
function rect(w, h, r) {
    return "M " + r + " 0 H " + (w - r) + " A " + r + " " + r + " 0 0 1 " + w + " " + r
        + " V " + (h - r) + " A " + r + " " + r + " 0 0 1 " + (w - r) + " " + h
        + " H " + r + " A " + r + " " + r + " 0 0 1 0 " + (h - r)
        + " V " + r + " A " + r + " " + r + " 0 0 1 " + r + " 0 Z"
}
