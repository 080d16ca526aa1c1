// The shell's application-information service.
import { invoke } from "./bridge";

export const getVersion = (): Promise<string> => invoke<string>("app.version");
