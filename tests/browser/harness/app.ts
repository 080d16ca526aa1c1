// The whole application, as dist/ runs it, on the catalogue API named by
// "?api=" and the live stream named by "?stream=" of the page address (see
// buildSettings.ts beside this file).
import "../../../web/app/main";
